// The program's own definition of the runtime's throw entry point: every throw in the process
// passes here first, records what is thrown and from where, and then goes on to the runtime's
// own entry point with its arguments unchanged.
//
// It lives in a file of its own: the compiler declares the entry point implicitly, with other
// parameter types, at the first throw expression of a unit, and a standard header included
// before this definition would bring one.
#include <cxxabi.h>
#include <dlfcn.h>

void RecordThrow(const std::type_info* type);  // crash_handler.cpp

extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  using ThrowFn = void (*)(void*, std::type_info*, void (*)(void*));
  static ThrowFn next = reinterpret_cast<ThrowFn>(dlsym(RTLD_NEXT, "__cxa_throw"));
  RecordThrow(type);
  next(object, type, destructor);
  __builtin_unreachable();
}

// Referenced by InstallCrashHandlers so that the linker always takes this unit from the
// library: another definition of the entry point (a sanitizer's) would otherwise satisfy it.
void LinkThrowHook() {}
