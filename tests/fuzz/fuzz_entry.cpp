// The libFuzzer entry of one target; ZYK_FUZZ_TARGET names its function and
// ZYK_BINARY_DIR the build whose system unit and definition file it uses.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zykfuzz::SetUp(ZYK_BINARY_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zykfuzz::ZYK_FUZZ_TARGET(data, size);
}
