#pragma once

// A small reader of the .12da files the export writes, independent of the
// writer: it reads the strings back from the bytes of the file, checks that
// the braces balance and that every number is a finite decimal number, and
// hands out each string's name, model, points, centre, radius, sense and
// text.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/point_record.h"
#include "model/number_format.h"

namespace tolve::ExportTest {

struct TwelveDString {
    std::string keyword; // "super", "Super", "circle" or "text"
    std::string model;   // the model line the string follows ("" in the first)
    std::string name;
    std::string colour;
    std::string style;
    std::vector<PointRecord> points; // data_3d
    std::optional<PointRecord> centre;
    std::optional<double> radius; // signed radius data, or a circle's radius
    std::optional<int> direction; // 1 clockwise, -1 anticlockwise
    std::optional<bool> major;
    std::string text;
    std::optional<PointRecord> position; // of a text
};

struct TwelveDFile {
    std::vector<std::string> lines;
    std::string geometryModel; // name of the model block
    std::vector<std::string> models; // model lines of the path types
    std::vector<TwelveDString> strings;
    std::vector<std::string> errors; // what did not read as it should
    int numbers = 0;                 // numbers read
};

namespace Reader {

inline bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The text between the first pair of double quotes, a backslash inside
// them taking the next character as it stands ("a\\b" reads a\b).
inline std::string QuotedValue(std::string_view line)
{
    const std::size_t a = line.find('"');
    if (a == std::string_view::npos) {
        return std::string();
    }
    std::string value;
    for (std::size_t i = a + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            return value;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        value += line[i];
    }
    return std::string();
}

inline std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') {
            ++i;
        }
        if (i > start) {
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

class Parser {
public:
    explicit Parser(TwelveDFile& file) : file_(file) {}

    double Number(const std::string& word, std::size_t lineNo)
    {
        const std::optional<double> v = ParseDecimal(word);
        ++file_.numbers;
        if (!v || !std::isfinite(*v)) {
            Error(lineNo, "not a finite number: " + word);
            return 0;
        }
        return *v;
    }

    void Error(std::size_t lineNo, const std::string& what)
    {
        file_.errors.push_back("line " + std::to_string(lineNo + 1) + ": " + what);
    }

    // "x y z" of a data line; z must be -999.
    PointRecord Point(const std::string& line, std::size_t lineNo)
    {
        const std::vector<std::string> w = Words(line);
        if (w.size() != 3 || w[2] != "-999") {
            Error(lineNo, "bad data line: " + line);
            return {};
        }
        return PointRecord{Number(w[0], lineNo), Number(w[1], lineNo), 0};
    }

    void Run()
    {
        const std::vector<std::string>& lines = file_.lines;
        std::string model;
        std::size_t i = 0;
        while (i < lines.size()) {
            const std::string& line = lines[i];
            if (line == "model  {") {
                i = ModelBlock(i);
            } else if (StartsWith(line, "model \"")) {
                model = QuotedValue(line);
                file_.models.push_back(model);
                ++i;
            } else if (StartsWith(line, "string ") && line.size() > 9 && line.substr(line.size() - 2) == " {") {
                i = StringBlock(i, model);
            } else if (StartsWith(line, "//") || line == "null -999") {
                ++i;
            } else {
                Error(i, "unexpected line: " + line);
                ++i;
            }
        }
    }

private:
    std::size_t ModelBlock(std::size_t i)
    {
        const std::vector<std::string>& lines = file_.lines;
        if (i + 1 < lines.size()) {
            file_.geometryModel = QuotedValue(lines[i + 1]);
        }
        for (++i; i < lines.size() && lines[i] != "}"; ++i) {
            const std::vector<std::string> w = Words(lines[i]);
            // real    "key"   value: the key may hold blanks, the value not.
            if (!w.empty() && w[0] == "real") {
                Number(w.back(), i);
            }
            if (!w.empty() && w[0] == "integer") {
                Number(w.back(), i);
            }
        }
        return i + 1;
    }

    std::size_t StringBlock(std::size_t i, const std::string& model)
    {
        const std::vector<std::string>& lines = file_.lines;
        TwelveDString s;
        s.model = model;
        s.keyword = lines[i].substr(7, lines[i].size() - 9);
        for (++i; i < lines.size() && lines[i] != "}"; ++i) {
            const std::string& line = lines[i];
            const std::vector<std::string> w = Words(line);
            if (StartsWith(line, "  name ")) {
                s.name = QuotedValue(line);
            } else if (StartsWith(line, "  colour ")) {
                s.colour = line.find('"') == std::string::npos ? w.back() : QuotedValue(line);
            } else if (StartsWith(line, "  style ")) {
                s.style = line.find('"') == std::string::npos ? w.back() : QuotedValue(line);
            } else if (line == "  data_3d {") {
                for (++i; i < lines.size() && lines[i] != "  }"; ++i) {
                    s.points.push_back(Point(lines[i], i));
                }
            } else if (line == "  radius_data {" && i + 2 < lines.size()) {
                const std::vector<std::string> r = Words(lines[++i]);
                if (r.size() != 2 || r[1] != "0") {
                    Error(i, "bad radius data");
                } else {
                    s.radius = Number(r[0], i);
                }
                ++i; // "  }"
            } else if (line == "  major_data {" && i + 2 < lines.size()) {
                const std::string& flag = lines[++i];
                if (flag != "    t t" && flag != "    f f") {
                    Error(i, "bad major data");
                }
                s.major = flag == "    t t";
                ++i;
            } else if (StartsWith(line, "// Centre  X Y  : ") && w.size() == 7) {
                s.centre = PointRecord{Number(w[5], i), Number(w[6], i), 0};
            } else if (StartsWith(line, "// Arc direction: ") && w.size() == 4) {
                s.direction = static_cast<int>(Number(w[3], i));
            } else if (StartsWith(line, "// ")) {
                if (w.size() >= 2) {
                    Number(w.back(), i);
                }
            } else if (StartsWith(line, "  radius  ") && w.size() == 2) {
                s.radius = Number(w[1], i);
            } else if (StartsWith(line, "  xcentre ") && w.size() == 6) {
                s.centre = PointRecord{Number(w[1], i), Number(w[3], i), 0};
                if (w[5] != "-999") {
                    Error(i, "bad zcentre");
                }
            } else if (StartsWith(line, "  X ") && w.size() == 2) {
                s.position = s.position.value_or(PointRecord{});
                s.position->X = Number(w[1], i);
            } else if (StartsWith(line, "  Y ") && w.size() == 2) {
                s.position = s.position.value_or(PointRecord{});
                s.position->Y = Number(w[1], i);
            } else if (StartsWith(line, "  text ")) {
                s.text = QuotedValue(line);
            } else if (StartsWith(line, "    ") && s.keyword == "Super") {
                // The centre point's data line, indented by four.
                s.points.push_back(Point(line, i));
            }
        }
        if (i >= lines.size()) {
            Error(i, "string without its closing brace");
        }
        file_.strings.push_back(std::move(s));
        return i + 1;
    }

    TwelveDFile& file_;
};

} // namespace Reader

// Reads the bytes of a written file: the lines must end in CR LF, braces
// outside quoted texts must balance and never close what is not open, and
// every number must be finite.
inline TwelveDFile ReadTwelveD(const std::string& bytes)
{
    TwelveDFile file;
    Reader::Parser parser(file);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            parser.Error(file.lines.size(), "no CR LF at the end");
            break;
        }
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) {
            parser.Error(file.lines.size(), "lone CR or LF");
        }
        file.lines.push_back(std::move(line));
        start = end + 2;
    }
    int depth = 0;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        if (Reader::StartsWith(file.lines[i], "//")) {
            continue; // comments hold free text
        }
        bool quoted = false;
        bool escaped = false;
        for (char c : file.lines[i]) {
            if (escaped) {
                escaped = false;
            } else if (quoted && c == '\\') {
                escaped = true;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == '{') {
                ++depth;
            } else if (!quoted && c == '}') {
                if (--depth < 0) {
                    parser.Error(i, "a brace closes what is not open");
                    depth = 0;
                }
            }
        }
        if (quoted) {
            parser.Error(i, "an unclosed quote");
        }
    }
    if (depth != 0) {
        parser.Error(file.lines.size(), "braces do not balance");
    }
    parser.Run();
    return file;
}

} // namespace tolve::ExportTest
