// Part of the library preloaded into the opening program (kill_switch.cpp): a full disk. The files of one
// folder may grow together by at most a given number of bytes beyond their size when the program began;
// a write, or a reservation of space, that would take more fails with ENOSPC, as a full file system
// answers, and the free space the system reports for the folder is what is left of that room. Files
// elsewhere (the engine's sort and lock files) are not limited.
//
//   VELTA_DISK_FOLDER=<folder>  the folder whose files share the room
//   VELTA_DISK_ROOM=<bytes>     the room left on the disk when the program began
#include "disk_room.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* folder() {
  static const char* const named = std::getenv("VELTA_DISK_FOLDER");
  return named;
}

// The bytes of the regular files in the folder.
long long folderBytes() {
  long long total = 0;
  DIR* entries = opendir(folder());
  if (entries == nullptr) return 0;
  while (const dirent* entry = readdir(entries)) {
    const std::string path = std::string(folder()) + "/" + entry->d_name;
    struct stat file {};
    if (stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode)) total += file.st_size;
  }
  closedir(entries);
  return total;
}

const long long atStart = folder() != nullptr ? folderBytes() : 0;

bool below(const char* path) {
  const std::size_t folderLength = std::strlen(folder());
  return std::strncmp(path, folder(), folderLength) == 0 &&
         (path[folderLength] == '/' || path[folderLength] == '\0');
}

bool inFolder(int descriptor) {
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return below(path);
}

long long room() {
  return std::atoll(std::getenv("VELTA_DISK_ROOM"));
}

// Whether the file may reach the end given [bytes from its start].
bool roomFor(int descriptor, long long end) {
  if (folder() == nullptr || !inFolder(descriptor)) return true;
  struct stat file {};
  if (fstat(descriptor, &file) != 0) return true;
  const long long growth = end - file.st_size;
  if (growth <= 0) return true;
  return folderBytes() + growth - atStart <= room();
}

// The free space of a file system that holds the folder: what is left of the room.
template <typename Status>
void leftOfTheRoom(const char* path, Status& status) {
  char real[PATH_MAX];
  if (folder() == nullptr || realpath(path, real) == nullptr || !below(real)) return;
  const long long left = std::max(0LL, room() - (folderBytes() - atStart));
  status.f_bavail = status.f_bfree = static_cast<decltype(status.f_bavail)>(left / status.f_frsize);
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

long long diskGrowth() {
  return folder() != nullptr ? folderBytes() - atStart : 0;
}

extern "C" {

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (!roomFor(descriptor, offset + static_cast<long long>(count))) {
    errno = ENOSPC;
    return -1;
  }
  return real(descriptor, bytes, count, offset);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
  return pwrite64(descriptor, bytes, count, offset);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  if (folder() != nullptr) {
    const off_t at = (fcntl(descriptor, F_GETFL) & O_APPEND) != 0 ? lseek(descriptor, 0, SEEK_END)
                                                                  : lseek(descriptor, 0, SEEK_CUR);
    if (at >= 0 && !roomFor(descriptor, at + static_cast<long long>(count))) {
      errno = ENOSPC;
      return -1;
    }
  }
  return real(descriptor, bytes, count);
}

int fallocate64(int descriptor, int mode, off64_t offset, off64_t length) {
  static const auto real = next<int (*)(int, int, off64_t, off64_t)>("fallocate64");
  if (!roomFor(descriptor, offset + length)) {
    errno = ENOSPC;
    return -1;
  }
  return real(descriptor, mode, offset, length);
}

int fallocate(int descriptor, int mode, off_t offset, off_t length) {
  return fallocate64(descriptor, mode, offset, length);
}

int posix_fallocate64(int descriptor, off64_t offset, off64_t length) {
  static const auto real = next<int (*)(int, off64_t, off64_t)>("posix_fallocate64");
  if (!roomFor(descriptor, offset + length)) return ENOSPC;
  return real(descriptor, offset, length);
}

int posix_fallocate(int descriptor, off_t offset, off_t length) {
  return posix_fallocate64(descriptor, offset, length);
}

int statvfs64(const char* path, struct statvfs64* status) {
  static const auto real = next<int (*)(const char*, struct statvfs64*)>("statvfs64");
  const int result = real(path, status);
  if (result == 0) leftOfTheRoom(path, *status);
  return result;
}

int statvfs(const char* path, struct statvfs* status) {
  static const auto real = next<int (*)(const char*, struct statvfs*)>("statvfs");
  const int result = real(path, status);
  if (result == 0) leftOfTheRoom(path, *status);
  return result;
}

}  // extern "C"
