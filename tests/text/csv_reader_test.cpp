/*
 * Feeds CSV text through a CsvReader and its row iterator and compares the result with
 * hand-written rows. Most cases take the path of ReadAll: text into a string stream, stream into
 * the reader, rows copied out one by one until the iterator equals a default-made one. The
 * remaining tests cover input longer than the reader's buffer, a stream that has already failed,
 * and the row number at the end of input.
 */
#include "text/csv_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(const std::string& text) {
  std::istringstream in(text);
  CsvReader reader(in);
  Rows rows;
  const CsvRowIterator end;
  for (CsvRowIterator row(reader); !(row == end); ++row) rows.push_back(*row);
  return rows;
}

TEST(CsvReader, SplitsRowsAndFields) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  };
  const Case cases[] = {
      {"plain", "Key,English\nHello,Hi\n", {{"Key", "English"}, {"Hello", "Hi"}}},
      {"empty input", "", {}},
      {"trailing comma drops the empty last field", "a,b,\n", {{"a", "b"}}},
      {"empty middle field", "a,,b\n", {{"a", "", "b"}}},
      {"leading comma", ",b\n", {{"", "b"}}},
      {"no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"CR LF is one row end", "a\r\nb\r\n", {{"a"}, {"b"}}},
      {"lone CR ends a row", "a\rb\rc", {{"a"}, {"b"}, {"c"}}},
      {"LF then CR gives an empty row", "a\n\rb\n", {{"a"}, {}, {"b"}}},
      {"blank lines are empty rows", "\n\na\n", {{}, {}, {"a"}}},
      {"quoted delimiter and doubled quote",
       "\"x,y\",\"say \"\"hi\"\"\"\n",
       {{"x,y", "say \"hi\""}}},
      {"quoted line end stays in the field", "\"one\r\ntwo\",z\n", {{"one\r\ntwo", "z"}}},
      {"triple quotes keep one quote each side", "\"\"\"Quoted\"\"\"\n", {{"\"Quoted\""}}},
      {"text after a closing quote joins the field", "\"ab\"cd,e\n", {{"abcd", "e"}}},
      {"quote inside an unquoted field", "a\"b,c\n", {{"a\"b", "c"}}},
      {"quoted field at the end of input", "a,\"b", {{"a", "b"}}},
      {"multi-byte text is taken as bytes",
       "K,\xe3\x81\x82\xe0\xb8\x81\n",
       {{"K", "\xe3\x81\x82\xe0\xb8\x81"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
}

TEST(CsvReader, FieldsCrossTheInputBuffer) {
  // Rows long enough that several fields straddle the 131072-byte buffer boundary.
  std::string text;
  Rows expected;
  for (int i = 0; text.size() < 3 * CsvReader::kBufferSize; ++i) {
    // Lengths run from 997 to 1009 bytes, so the row length keeps changing and the buffer
    // boundaries do not fall at one fixed place in a row.
    std::string cell(997 + i % 13, static_cast<char>('a' + i % 26));
    text += "k" + std::to_string(i) + ",\"" + cell + "\"\r\n";
    expected.push_back({"k" + std::to_string(i), cell});
  }
  EXPECT_EQ(ReadAll(text), expected);
}

TEST(CsvReader, RefusesAStreamThatIsNotGood) {
  std::ifstream missing("/nonexistent/folder/file.csv");
  try {
    CsvReader reader(missing);
    // FAIL returns from the test, so a constructor that does not throw cannot pass unnoticed.
    FAIL() << "a failed stream was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Something is wrong with input stream");
  }
}

TEST(CsvRowIterator, LastRowWithoutLineEndHasNoRowNumber) {
  std::istringstream in("a\nb,c");
  CsvReader reader(in);
  CsvRowIterator row(reader);
  EXPECT_EQ(row.Row(), 1);
  ++row;
  // The last row ends with the input and not with a line end, so its number is -1. That is no end
  // mark: the row still holds its two fields and the iterator differs from the end until it is
  // advanced once more.
  EXPECT_EQ(row.Row(), -1);
  EXPECT_EQ(*row, (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(row == CsvRowIterator());
  ++row;
  EXPECT_TRUE(row == CsvRowIterator());
}

}  // namespace
