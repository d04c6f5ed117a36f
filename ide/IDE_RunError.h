// The source line of a run-time error of a program started from the
// environment: the report the program's system unit prints, and the line
// table the compiler put into every module it compiled for the environment.
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

// A run-time error as the program reported it; Code 0: none found.
struct IDE_RuntimeErrorType {
  int Code = 0;
  uint32_t Addr = 0;  // the code address; 0 when the report named none
};

// The last "Runtime error N" (with " at $XXXXXXXX") in what a program
// printed, when its exit status is N; none otherwise.
IDE_RuntimeErrorType FindRuntimeError(const std::string& session, int exitStatus);

// The source line of a code address, from the line tables in the bytes of
// a linked program; false when no table covers the address.
bool LineOfAddress(const std::string& program, uint32_t addr, std::string& file, int32_t& line);

}  // namespace zyk
