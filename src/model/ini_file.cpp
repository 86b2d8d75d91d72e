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

char FoldChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        c = FoldChar(c);
    }
    return folded;
}

// The name folded into a buffer that is reused from call to call, for
// lookups that need no string of their own. Valid until the next call.
const std::string& FoldForLookup(std::string_view name)
{
    thread_local std::string buffer;
    buffer.assign(name);
    for (char& c : buffer) {
        c = FoldChar(c);
    }
    return buffer;
}

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldChar(a[i]) != FoldChar(b[i])) {
            return false;
        }
    }
    return true;
}

// Sections of up to this many lines find their keys by reading the lines;
// bigger ones keep an index, so that no file makes a lookup slow.
constexpr std::size_t MaxUnindexedLines = 24;

// Room made for the keys of a section that a writer adds: most sections the
// system writes hold fewer (a project's curve section holds nine).
constexpr std::size_t WrittenSectionLines = 12;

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
        // The size fstat gives, then whatever the file has grown by since.
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        char more[4096];
        while (true) {
            const bool sized = done < bytes.size();
            const ssize_t got = sized ? ::read(fd, bytes.data() + done, bytes.size() - done)
                                      : ::read(fd, more, sizeof more);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            if (sized) {
                done += static_cast<std::size_t>(got);
            } else {
                bytes.append(more, static_cast<std::size_t>(got));
                done = bytes.size();
            }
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
    if (!section.keys) {
        if (section.lines.size() <= MaxUnindexedLines) {
            return;
        }
        // Built in line order, so that the first key of a name wins.
        section.keys = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < section.lines.size(); ++i) {
            if (std::optional<std::string_view> key = KeyName(section.lines[i])) {
                section.keys->try_emplace(Fold(*key), i);
            }
        }
        return;
    }
    if (std::optional<std::string_view> key = KeyName(section.lines[index])) {
        section.keys->try_emplace(Fold(*key), index);
    }
}

std::optional<std::size_t> IniDocument::FindKey(const Section& section, std::string_view key)
{
    if (section.keys) {
        auto k = section.keys->find(FoldForLookup(key));
        return k == section.keys->end() ? std::nullopt : std::optional<std::size_t>(k->second);
    }
    if (key.empty()) {
        return std::nullopt;
    }
    const char first = FoldChar(key.front());
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const std::string& line = section.lines[i];
        // Most lines start with another letter; a line that starts with a
        // blank is looked at in full.
        if (line.empty() || (line.front() != ' ' && line.front() != '\t' && FoldChar(line.front()) != first)) {
            continue;
        }
        const std::optional<std::string_view> name = KeyName(line);
        if (name && EqualFolded(*name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument doc;
    // The lines of the section being read, given to it in one go when it
    // ends, so that its line list is allocated once.
    std::vector<std::string_view> pending;
    auto finishSection = [&doc, &pending] {
        if (doc.sections_.empty()) {
            doc.preamble_.assign(pending.begin(), pending.end());
        } else {
            Section& section = doc.sections_.back();
            section.lines.assign(pending.begin(), pending.end());
            if (section.lines.size() > MaxUnindexedLines) {
                IndexLine(section, section.lines.size() - 1); // indexes them all
            }
        }
        pending.clear();
    };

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
            finishSection();
            doc.AddSection(line, Fold(*name));
        } else {
            pending.push_back(line);
        }
    }
    finishSection();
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
    auto s = sectionIndex_.find(FoldForLookup(TrimBlanksView(section)));
    if (s == sectionIndex_.end()) {
        return std::nullopt;
    }
    const Section& sec = sections_[s->second];
    const std::optional<std::size_t> k = FindKey(sec, TrimBlanksView(key));
    if (!k) {
        return std::nullopt;
    }
    return std::string(ValueOf(sec.lines[*k]));
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const std::string_view name = *SectionName(sections_[i].header);
        if (sectionIndex_.at(FoldForLookup(name)) == i) {
            names.emplace_back(name);
        }
    }
    return names;
}

bool IniDocument::HasSection(std::string_view section) const
{
    return sectionIndex_.count(FoldForLookup(TrimBlanksView(section))) != 0;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> keys;
    auto s = sectionIndex_.find(FoldForLookup(TrimBlanksView(section)));
    if (s == sectionIndex_.end()) {
        return keys;
    }
    const Section& sec = sections_[s->second];
    for (std::size_t i = 0; i < sec.lines.size(); ++i) {
        const std::optional<std::string_view> key = KeyName(sec.lines[i]);
        if (key && FindKey(sec, *key) == i) {
            keys.emplace_back(*key, ValueOf(sec.lines[i]));
        }
    }
    return keys;
}

std::optional<std::size_t> IniDocument::FirstLineHolding(char byte) const
{
    std::size_t number = 0;
    auto holds = [&number, byte](const std::string& line) {
        ++number;
        return line.find(byte) != std::string::npos;
    };
    for (const std::string& line : preamble_) {
        if (holds(line)) {
            return number;
        }
    }
    for (const Section& sec : sections_) {
        if (holds(sec.header)) {
            return number;
        }
        for (const std::string& line : sec.lines) {
            if (holds(line)) {
                return number;
            }
        }
    }
    return std::nullopt;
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
    const std::string_view sectionName = TrimBlanksView(section);
    const std::string_view keyName = TrimBlanksView(key);
    std::string newLine;
    newLine.reserve(keyName.size() + 1 + value.size());
    newLine.append(keyName).append(1, '=').append(value);

    auto s = sectionIndex_.find(FoldForLookup(sectionName));
    if (s == sectionIndex_.end()) {
        std::string header;
        header.reserve(sectionName.size() + 2);
        header.append(1, '[').append(sectionName).append(1, ']');
        Section& added = AddSection(header, Fold(sectionName));
        added.lines.reserve(WrittenSectionLines);
        added.lines.push_back(std::move(newLine));
        IndexLine(added, 0);
        return;
    }

    Section& sec = sections_[s->second];
    if (const std::optional<std::size_t> k = FindKey(sec, keyName)) {
        // Keep the spelling of the key as it stands in the file.
        std::string& line = sec.lines[*k];
        const std::string_view existing = TrimBlanksView(std::string_view(line).substr(0, line.find('=')));
        std::string replaced;
        replaced.reserve(existing.size() + 1 + value.size());
        replaced.append(existing).append(1, '=').append(value);
        line = std::move(replaced);
        return;
    }

    // After the last non-blank line of the section; only blank lines follow
    // that place, so no indexed key moves.
    std::size_t at = sec.lines.size();
    while (at > 0 && TrimBlanksView(sec.lines[at - 1]).empty()) {
        --at;
    }
    sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(newLine));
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
