#include "drivedetector/MountTable.h"

#include <limits>
#include <sstream>

namespace Detection {

namespace {

// "\040" and the like back to their byte; anything else stays as it is.
std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            bool octal = digits.size() == 3;
            for (char c : digits)
                octal = octal && c >= '0' && c <= '7';
            if (octal) {
                out += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) | (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// A decimal number within 32 bits; the kernel's are, so anything longer
// is no mount line.
bool ReadNumber(const std::string& digits, unsigned int& value)
{
    if (digits.empty())
        return false;
    unsigned long long read = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        read = read * 10 + static_cast<unsigned int>(c - '0');
        if (read > std::numeric_limits<unsigned int>::max())
            return false;
    }
    value = static_cast<unsigned int>(read);
    return true;
}

bool ParseNumbers(const std::string& field, unsigned int& major, unsigned int& minor)
{
    const size_t colon = field.find(':');
    if (colon == std::string::npos)
        return false;
    return ReadNumber(field.substr(0, colon), major) && ReadNumber(field.substr(colon + 1), minor);
}

} // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text)
{
    std::vector<MountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        std::string word;
        while (words >> word)
            fields.push_back(word);
        // At least the six fixed fields, the separator and three after it.
        if (fields.size() < 10)
            continue;
        size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-")
            ++separator;
        if (separator + 2 >= fields.size())
            continue;
        MountEntry entry;
        if (!ParseNumbers(fields[2], entry.major, entry.minor))
            continue;
        entry.mountPoint = Unescape(fields[4]);
        entry.fileSystem = fields[separator + 1];
        entry.source = Unescape(fields[separator + 2]);
        if (entry.mountPoint.empty() || entry.mountPoint[0] != '/')
            continue;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace Detection
