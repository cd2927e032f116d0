#include "platform/services/FileStoreBackend.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string tooLarge(const std::string& path) {
    return path + " is larger than " + std::to_string(FileStoreBackend::kMaxBytes / (1024 * 1024)) +
           " MiB";
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the folder and its parents, like mkdir -p.
bool makeFolders(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || (errno = ENOTDIR, false);
    const size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(dir.substr(0, slash))) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// Makes a rename inside the folder survive a power cut.
bool syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

StoreBackend::Read FileStoreBackend::read(std::string& text, std::string& error) {
    // Non-blocking, so that a FIFO in its place cannot hold the start up; only a regular file
    // of a sane size is read (a link to /dev/zero would otherwise be read until memory ends).
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Absent;
        error = failure("cannot open", path_);
        return Read::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = failure("cannot read", path_);
        ::close(fd);
        return Read::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path_ + " is not a regular file";
        ::close(fd);
        return Read::Failed;
    }
    if (st.st_size > kMaxBytes) {
        error = tooLarge(path_);
        ::close(fd);
        return Read::Failed;
    }
    text.clear();
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = failure("cannot read", path_);
            ::close(fd);
            return Read::Failed;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kMaxBytes)) {  // grew while being read
            error = tooLarge(path_);
            ::close(fd);
            return Read::Failed;
        }
    }
    ::close(fd);
    return Read::Ok;
}

bool FileStoreBackend::write(const std::string& text, std::string& error) {
    // A link is followed: the file it points at is replaced and the link stays.
    std::string target;
    if (!resolve(target, error)) return false;
    const std::string dir = folderOf(target);
    if (!makeFolders(dir)) {
        error = failure("cannot create folder", dir);
        return false;
    }
    const std::string tmp = target + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = failure("cannot create", tmp);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = failure("cannot write", tmp);
    if (::close(fd) != 0 && ok) {
        error = failure("cannot write", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        error = failure("cannot replace", target);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is in place; a failed folder flush only weakens the power-cut guarantee.
    syncFolder(dir);
    return true;
}

bool FileStoreBackend::resolve(std::string& target, std::string& error) const {
    struct stat st;
    if (::lstat(path_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        target = path_;
        return true;
    }
    char real[PATH_MAX];
    if (!::realpath(path_.c_str(), real)) {
        error = failure("cannot follow the link", path_);
        return false;
    }
    if (::stat(real, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path_ + " links to " + real + ", which is not a regular file";
        return false;
    }
    target = real;
    return true;
}

bool FileStoreBackend::claim(std::string& error) {
    if (lockFd_ >= 0) return true;
    const std::string dir = folderOf(path_);
    const std::string lockPath = path_ + ".lock";
    // A folder we cannot write to cannot be shared either; its saves fail and say so.
    if (!makeFolders(dir)) return true;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    // A process lock: the kernel drops it when the holder dies, however it dies.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
        error = path_ + " is in use by another running Hillhold" +
                (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string());
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    removeStaleTemporaries(dir);
    return true;
}

void FileStoreBackend::removeStaleTemporaries(const std::string& dir) const {
    // Only the holder of the lock writes, so every temporary but our own is left over from a
    // writer that was killed.
    const size_t slash = path_.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? path_ : path_.substr(slash + 1)) + ".tmp-";
    const std::string mine = prefix + std::to_string(::getpid());
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 && name != mine)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

FileStoreBackend::~FileStoreBackend() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool FileStoreBackend::setAside(std::string& where, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        // link() refuses an existing name, so an earlier copy is never overwritten.
        if (::link(path_.c_str(), aside.c_str()) == 0) {
            if (::unlink(path_.c_str()) != 0) {
                error = failure("cannot remove", path_);
                ::unlink(aside.c_str());
                return false;
            }
            syncFolder(folderOf(path_));
            where = aside;
            return true;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: check the name, then rename.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) {
            struct stat st;
            if (::lstat(aside.c_str(), &st) == 0) continue;
            if (::rename(path_.c_str(), aside.c_str()) == 0) {
                where = aside;
                return true;
            }
        }
        error = failure("cannot move aside", path_);
        return false;
    }
    error = "cannot move aside " + path_ + ": every name is taken";
    return false;
}

}  // namespace engine
