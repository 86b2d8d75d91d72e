#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolve {

// An INI file held in memory, so that a file is read once and written once
// however many keys a job touches.
//
// Format and placement, as the classic private-profile functions keep them:
// - 8-bit text; lines end in CR LF when written, and a bare LF is accepted on
//   reading. Every byte other than the line ends is kept as it is.
// - "[name]" opens a section; "key=value" inside a section sets a key. Blanks
//   (spaces, tabs) around section names, key names and values are ignored on
//   reading. Section and key names compare without regard to ASCII case; the
//   first section and the first key of a name win.
// - Set() replaces the line of an existing key in place (keeping the key's
//   spelling in the file), adds a missing key as the last line of its section
//   (after the last non-blank line), and adds a missing section with the key
//   at the end of the file. New lines are written "key=value" with no blanks.
// - Lines the document does not understand (text before the first section,
//   lines without "=") are kept where they are.
// So a sequence of Set() calls followed by one Serialize() gives the same
// bytes as writing each key into the file on its own.
class IniDocument {
public:
    // Result of reading a file from disk.
    enum class LoadState { Read, Missing, Unreadable };

    IniDocument() = default;

    // Parses the bytes of an INI file.
    static IniDocument Parse(std::string_view bytes);

    // Reads the file. A missing file gives an empty document (state Missing);
    // a file that exists but cannot be read, or that is not a regular file
    // (a folder, FIFO, device or socket, never opened for reading), gives an
    // empty document with state Unreadable. Never raises and never waits.
    static IniDocument Load(const std::filesystem::path& path, LoadState* state = nullptr);

    // The value of the key of the section with blanks around it removed, or
    // nothing when the section or the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // The names of the sections readers see (the first section of each
    // name), spelled as in the file, in file order.
    std::vector<std::string> SectionNames() const;

    // True when the file holds a section of that name (compared as Get
    // compares it), even one without keys.
    bool HasSection(std::string_view section) const;

    // The keys readers see in the section (the first key of each name), in
    // file order: names spelled as in the file, values as Get gives them.
    // Empty when the section is missing.
    std::vector<std::pair<std::string, std::string>> Keys(std::string_view section) const;

    // The number (from 1) of the first line that holds the byte, counting
    // the lines as they stand in the document (for a document just read,
    // the lines of the file); nothing when no line holds it.
    std::optional<std::size_t> FirstLineHolding(char byte) const;

    // Writes the key as described above. A section name, key name or value
    // containing CR or LF would inject lines into the file and is refused
    // with RunTimeError(ErrInvalidCall); the document is then unchanged.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file, every line ended by CR LF.
    std::string Serialize() const;

    // Writes Serialize() over the file safely (AtomicWriteFile); raises
    // RunTimeError(ErrPathFileAccess) naming the file on failure.
    void Save(const std::filesystem::path& path) const;

    bool Empty() const { return preamble_.empty() && sections_.empty(); }

private:
    struct Section {
        std::string header;             // the line as in the file
        std::vector<std::string> lines; // lines after the header
        // Folded key -> index of the first line of that key, kept only for
        // sections too long to search line by line (null for the others).
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> keys;
    };

    Section& AddSection(std::string_view header, std::string foldedName);
    // Records the key of the new line `index` (or indexes the whole section
    // once it has grown too long to search).
    static void IndexLine(Section& section, std::size_t index);
    // The line of the first key of that name, compared without regard to
    // ASCII case; nothing when the section has no such key.
    static std::optional<std::size_t> FindKey(const Section& section, std::string_view key);

    std::vector<std::string> preamble_; // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> index
};

} // namespace tolve
