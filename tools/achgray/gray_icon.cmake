# Makes the grey form of an achievement icon: the icon's SVG drawn through a filter that takes
# its colour away and dims it a little, for the buttons of achievements not unlocked yet.
#   cmake -DINPUT=<icon.svg> -DOUTPUT=<icon_gray.svg> -P gray_icon.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=<icon.svg> -DOUTPUT=<icon_gray.svg> -P gray_icon.cmake")
endif()
file(READ ${INPUT} svg)
# The opening tag stays; everything inside it goes into one filtered group.
string(REGEX MATCH "<svg[^>]*>" open_tag "${svg}")
if(NOT open_tag)
  message(FATAL_ERROR "${INPUT}: no <svg> element")
endif()
string(FIND "${svg}" "${open_tag}" start)
string(LENGTH "${open_tag}" open_length)
math(EXPR body_start "${start} + ${open_length}")
string(FIND "${svg}" "</svg>" body_end REVERSE)
if(body_end LESS body_start)
  message(FATAL_ERROR "${INPUT}: no closing </svg>")
endif()
math(EXPR body_length "${body_end} - ${body_start}")
string(SUBSTRING "${svg}" ${body_start} ${body_length} body)
set(filter "<defs><filter id=\"achgray\" color-interpolation-filters=\"sRGB\">"
           "<feColorMatrix type=\"matrix\" values=\""
           "0.2 0.6 0.1 0 0  0.2 0.6 0.1 0 0  0.2 0.6 0.1 0 0  0 0 0 1 0\"/>"
           "</filter></defs>")
string(JOIN "" filter ${filter})
file(WRITE ${OUTPUT} "${open_tag}\n${filter}\n<g filter=\"url(#achgray)\">${body}</g>\n</svg>\n")
