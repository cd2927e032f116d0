#include "platform/services/FileStoreBackend.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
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
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Absent;
        error = failure("cannot open", path_);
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
    }
    ::close(fd);
    return Read::Ok;
}

bool FileStoreBackend::write(const std::string& text, std::string& error) {
    const std::string dir = folderOf(path_);
    if (!makeFolders(dir)) {
        error = failure("cannot create folder", dir);
        return false;
    }
    const std::string tmp = path_ + ".tmp-" + std::to_string(::getpid());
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
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = failure("cannot replace", path_);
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
