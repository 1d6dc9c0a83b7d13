// The linker sends the product's calls here (--wrap), so that no input reaches a file outside the
// project, a device, a pipe, another program or the network.

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

bool is_below(const fs::path& file, const fs::path& folder) {
  return file.native().starts_with((fs::canonical(folder) / "").native());
}

/// The script worker's program, which the engine writes to a file in memory.
bool is_script_worker(const char* path) {
  std::error_code failure;
  const fs::path file = fs::read_symlink(path, failure);
  return std::string_view(path).starts_with("/proc/self/fd/") && !failure &&
         file.native().starts_with("/memfd:script-worker");
}

bool may_read(const char* path) {
  if (is_script_worker(path)) return true;
  std::error_code failure;
  const fs::path file = fs::canonical(path, failure);
  if (failure || !fs::is_regular_file(file, failure)) return false;
  return is_below(file, VOSTRELA_SOURCE_DIR) || is_below(file, FUZZ_PROGRAM_DIR);
}

}  // namespace

extern "C" {

int __real_open(const char* path, int flags, ...);
void* __real_dlopen(const char* file, int flags);

int __wrap_open(const char* path, int flags, ...) {
  if ((flags & O_ACCMODE) == O_RDONLY && may_read(path)) return __real_open(path, flags);
  errno = EACCES;
  return -1;
}

// Neither the scanner nor, but in a target that runs scripts, the script worker starts.
int __wrap_posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*,
                       const posix_spawnattr_t*, char* const*, char* const*) {
  return ENOENT;
}

// No target starts a server, so libcurl is the only way to the network. Unlike a plain null, a real
// failure leaves a reason for dlerror.
void* __wrap_dlopen(const char* file, int flags) {
  const bool is_curl = file != nullptr && std::string_view(file).starts_with("libcurl");
  return __real_dlopen(is_curl ? "/no network while fuzzing" : file, flags);
}

}  // extern "C"
