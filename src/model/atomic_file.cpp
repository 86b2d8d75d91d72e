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

    // Creates a new file with a short unique name (".tolve-" and eight
    // characters) in `folder`, mode 0666 less the umask. The name does not
    // grow with the target's name, so it fits wherever the target fits.
    // Answers the errno of the failure, or 0.
    int Create(const std::filesystem::path& folder)
    {
        static std::atomic<unsigned> counter{0};
        static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto tick = static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count());
            unsigned long long mix = tick * 0x9E3779B97F4A7C15ULL;
            mix ^= (static_cast<unsigned long long>(::getpid()) << 32) ^ counter++;
            mix *= 0xBF58476D1CE4E5B9ULL;
            std::string leaf = ".tolve-";
            for (int i = 0; i < 8; ++i) {
                leaf += Digits[mix % 36];
                mix /= 36;
            }
            const std::filesystem::path candidate = folder.empty() ? std::filesystem::path(leaf) : folder / leaf;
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

// The file that `path` names: symbolic links are followed, a relative link
// from the folder that holds it, to the first name that is not a link (it
// need not exist).
std::filesystem::path LinkTarget(const std::filesystem::path& path)
{
    constexpr int MaxLinks = 40; // as the system's own limit on a chain of links
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::symlink) {
            return target;
        }
        if (hops == MaxLinks) {
            Fail(path, ELOOP);
        }
        const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) {
            Fail(path, ec.value());
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

} // namespace

void AtomicWriteFile(const std::filesystem::path& path, std::string_view contents)
{
    // Through a link, the file the link names is replaced and the link stays.
    const std::filesystem::path target = LinkTarget(path);

    // The old file keeps its permissions; a read-only file is not replaced,
    // and nothing but a regular file is replaced at all.
    struct stat old {};
    const bool oldExists = ::stat(target.c_str(), &old) == 0;
    if (oldExists) {
        if (!S_ISREG(old.st_mode)) {
            Fail(path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        }
        if (::access(target.c_str(), W_OK) != 0) {
            Fail(path, errno);
        }
    }

    TemporaryFile temp;
    if (int error = temp.Create(target.parent_path()); error != 0) {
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
