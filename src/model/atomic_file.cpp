#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>

#include "geometry/run_time_error.h"

namespace tolve {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error)
{
    std::string text = "Path/File access error: " + path.string();
    if (error != 0) {
        text += " (" + std::string(std::strerror(error)) + ")";
    }
    throw RunTimeError(ErrPathFileAccess, text);
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        Close();
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }

    // Creates a new file beside `target` (mode 0666 less the umask). Answers
    // the errno of the failure, or 0.
    int Create(const std::filesystem::path& target)
    {
        static std::atomic<unsigned> counter{0};
        const std::filesystem::path folder = target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
            // Built by appends: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
            std::string leaf = ".";
            leaf += target.filename().string();
            leaf += ".tmp";
            leaf += std::to_string(::getpid());
            leaf += '-';
            leaf += std::to_string(counter++);
            leaf += '-';
            leaf += std::to_string(static_cast<unsigned long long>(tick) % 1000000007ULL);
            std::filesystem::path candidate = folder.empty() ? std::filesystem::path(leaf) : folder / leaf;
            int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_ = fd;
                name_ = candidate.string();
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int Descriptor() const { return fd_; }

    int Close()
    {
        int error = 0;
        if (fd_ >= 0 && ::close(fd_) != 0) {
            error = errno;
        }
        fd_ = -1;
        return error;
    }

    const std::string& Name() const { return name_; }
    void Release() { name_.clear(); }

private:
    int fd_ = -1;
    std::string name_;
};

int WriteAll(int fd, std::string_view contents)
{
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is done; a failure here loses nothing
        ::close(fd);
    }
}

} // namespace

void AtomicWriteFile(const std::filesystem::path& path, std::string_view contents)
{
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec) {
            Fail(path, ec.value());
        }
    }

    // The old file keeps its permissions; a read-only file is not replaced.
    struct stat old {};
    const bool oldExists = ::stat(target.c_str(), &old) == 0;
    if (oldExists) {
        if (!S_ISREG(old.st_mode)) {
            Fail(path, EISDIR);
        }
        if (::access(target.c_str(), W_OK) != 0) {
            Fail(path, errno);
        }
    }

    TemporaryFile temp;
    if (int error = temp.Create(target); error != 0) {
        Fail(path, error);
    }
    if (oldExists) {
        ::fchmod(temp.Descriptor(), old.st_mode & 07777);
    }
    if (int error = WriteAll(temp.Descriptor(), contents); error != 0) {
        Fail(path, error);
    }
    if (::fsync(temp.Descriptor()) != 0) {
        Fail(path, errno);
    }
    if (int error = temp.Close(); error != 0) {
        Fail(path, error);
    }
    if (::rename(temp.Name().c_str(), target.c_str()) != 0) {
        Fail(path, errno);
    }
    temp.Release();
    SyncFolder(target.parent_path());
}

} // namespace tolve
