// The baseline: a process that only reads each file into a plain string and parses it.

#include <fcntl.h>
#include <unistd.h>

#include "harness/Bare.h"

int main(int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    const int file = ::open(argv[index], O_RDONLY);
    const off_t size = ::lseek(file, 0, SEEK_END);
    if (size < 0) return 2;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (::pread(file, text.data(), text.size(), 0) != size) return 2;
    ::close(file);
    if (!bench::BARE_PARSE(text)) return 1;
  }
}
