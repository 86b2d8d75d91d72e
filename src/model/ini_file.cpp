#include "model/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "geometry/run_time_error.h"
#include "model/atomic_file.h"
#include "model/number_format.h"

namespace tolve {

namespace {

std::string Fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// The section name of a header line "[name]", or nothing.
std::optional<std::string_view> SectionName(std::string_view line)
{
    std::string_view text = TrimBlanksView(line);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return TrimBlanksView(text.substr(1, close - 1));
}

// The key name of a line "key=value", or nothing.
std::optional<std::string_view> KeyName(std::string_view line)
{
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view name = TrimBlanksView(line.substr(0, equals));
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

// The value of a key line, blanks around it removed.
std::string_view ValueOf(std::string_view line) { return TrimBlanksView(line.substr(line.find('=') + 1)); }

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Reads the whole regular file into `bytes`. Anything else is never read:
// a FIFO, device or socket is refused before it is opened (opening a FIFO
// would wait for a writer), and the open itself does not wait, with its
// type checked again on the open file. Sets `state` to Missing when there
// is no file and to Unreadable on any other failure.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes, IniDocument::LoadState& state)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        state = errno == ENOENT ? IniDocument::LoadState::Missing : IniDocument::LoadState::Unreadable;
        return false;
    }
    state = IniDocument::LoadState::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (true) {
            if (done == bytes.size()) {
                bytes.resize(done + 65536); // the file grew since fstat
            }
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return ok;
}

} // namespace

IniDocument::Section& IniDocument::AddSection(std::string_view header, std::string foldedName)
{
    sectionIndex_.try_emplace(std::move(foldedName), sections_.size());
    Section& section = sections_.emplace_back();
    section.header = std::string(header);
    return section;
}

void IniDocument::IndexLine(Section& section, std::size_t index)
{
    if (std::optional<std::string_view> key = KeyName(section.lines[index])) {
        section.keys.try_emplace(Fold(*key), index);
    }
}

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument doc;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = next;

        if (std::optional<std::string_view> name = SectionName(line)) {
            doc.AddSection(line, Fold(*name));
        } else if (doc.sections_.empty()) {
            doc.preamble_.emplace_back(line);
        } else {
            Section& section = doc.sections_.back();
            section.lines.emplace_back(line);
            IndexLine(section, section.lines.size() - 1);
        }
    }
    return doc;
}

IniDocument IniDocument::Load(const std::filesystem::path& path, LoadState* state)
{
    LoadState result = LoadState::Unreadable;
    std::string bytes;
    if (ReadRegularFile(path, bytes, result)) {
        result = LoadState::Read;
    }
    if (state) {
        *state = result;
    }
    return result == LoadState::Read ? Parse(bytes) : IniDocument();
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    auto s = sectionIndex_.find(Fold(TrimBlanksView(section)));
    if (s == sectionIndex_.end()) {
        return std::nullopt;
    }
    const Section& sec = sections_[s->second];
    auto k = sec.keys.find(Fold(TrimBlanksView(key)));
    if (k == sec.keys.end()) {
        return std::nullopt;
    }
    return std::string(ValueOf(sec.lines[k->second]));
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const std::string_view name = *SectionName(sections_[i].header);
        if (sectionIndex_.at(Fold(name)) == i) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> keys;
    auto s = sectionIndex_.find(Fold(TrimBlanksView(section)));
    if (s == sectionIndex_.end()) {
        return keys;
    }
    const Section& sec = sections_[s->second];
    for (std::size_t i = 0; i < sec.lines.size(); ++i) {
        const std::optional<std::string_view> key = KeyName(sec.lines[i]);
        if (key && sec.keys.at(Fold(*key)) == i) {
            keys.emplace_back(*key, ValueOf(sec.lines[i]));
        }
    }
    return keys;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
        throw RunTimeError(ErrInvalidCall,
                           "Invalid procedure call or argument: the INI key \"" +
                               std::string(TrimBlanksView(key).substr(0, 100)) + "\" of section \"" +
                               std::string(TrimBlanksView(section).substr(0, 100)) +
                               "\" holds a line break in its name or value");
    }
    const std::string sectionName(TrimBlanksView(section));
    const std::string keyName(TrimBlanksView(key));
    const std::string newLine = keyName + "=" + std::string(value);

    std::string foldedSection = Fold(sectionName);
    auto s = sectionIndex_.find(foldedSection);
    if (s == sectionIndex_.end()) {
        Section& added = AddSection("[" + sectionName + "]", std::move(foldedSection));
        added.lines.push_back(newLine);
        IndexLine(added, 0);
        return;
    }

    Section& sec = sections_[s->second];
    auto k = sec.keys.find(Fold(keyName));
    if (k != sec.keys.end()) {
        // Keep the spelling of the key as it stands in the file.
        std::string& line = sec.lines[k->second];
        std::string_view existing = TrimBlanksView(std::string_view(line).substr(0, line.find('=')));
        line = std::string(existing) + "=" + std::string(value);
        return;
    }

    // After the last non-blank line of the section; only blank lines follow
    // that place, so no indexed key moves.
    std::size_t at = sec.lines.size();
    while (at > 0 && TrimBlanksView(sec.lines[at - 1]).empty()) {
        --at;
    }
    sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), newLine);
    IndexLine(sec, at);
}

std::string IniDocument::Serialize() const
{
    std::size_t size = 0;
    for (const std::string& line : preamble_) {
        size += line.size() + 2;
    }
    for (const Section& sec : sections_) {
        size += sec.header.size() + 2;
        for (const std::string& line : sec.lines) {
            size += line.size() + 2;
        }
    }
    std::string out;
    out.reserve(size);
    auto put = [&out](const std::string& line) {
        out += line;
        out += "\r\n";
    };
    for (const std::string& line : preamble_) {
        put(line);
    }
    for (const Section& sec : sections_) {
        put(sec.header);
        for (const std::string& line : sec.lines) {
            put(line);
        }
    }
    return out;
}

void IniDocument::Save(const std::filesystem::path& path) const { AtomicWriteFile(path, Serialize()); }

} // namespace tolve
