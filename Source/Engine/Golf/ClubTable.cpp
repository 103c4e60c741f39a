// The club table: fourteen lines of "club <name> <field> <value> ..." read with every number
// checked against its range, so a damaged file is refused rather than half used.

#include "Engine/Golf/GolfPhysics.h"
#include "Platform/Win/Files.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace Golf
{
namespace
{
// Load hands this limit to Files::ReadSmallFile; Parse sets no limit of its own on the text it is
// given.
const size_t kMaxClubFileBytes = 16 * 1024;
const size_t kMaxNameLength = 23;

// One row ties a word of the file to the ClubSpec member it fills and to the range it may have,
// both ends included. Parse walks these rows for lookup, range and completeness alike, so a new
// row also makes its field compulsory: files without it are refused.
struct Field
{
    const char* key;
    float ClubSpec::*member;
    double low;
    double high;
};

const Field kFields[] = {
    {"loft", &ClubSpec::loft, 0.0, 70.0},    {"speed", &ClubSpec::clubSpeed, 1.0, 200.0},
    {"smash", &ClubSpec::smash, 0.5, 1.6},   {"launch", &ClubSpec::launch, 0.0, 60.0},
    {"spin", &ClubSpec::spin, 0.0, 15000.0}, {"carry", &ClubSpec::carry, 0.0, 400.0},
    {"roll", &ClubSpec::roll, 0.0, 100.0},
};
const int kFieldCount = sizeof(kFields) / sizeof(kFields[0]);

bool IsNameChar(char c)
{
    // The cast matters because isalnum is undefined for a negative char, which a byte above 127
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// The whole word has to be a number: for "12yd" strtod stops at the y, end falls short of the
// word's end and the word is refused. The finite test turns away "inf", "nan" and overflows such
// as 1e999. The value may be written even when the answer is false.
bool ParseNumber(const std::string& word, double& value)
{
    if (word.empty() || word.size() > 32)
        return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}
} // namespace

bool ClubTable::Parse(const std::string& text, std::string& error)
{
    // Clubs gather here first, so a refusal on a late line leaves m_clubs and m_loaded untouched.
    ClubSpec read[CLUB_COUNT];
    int count = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::istringstream words(line);
        std::string word;
        // Blank and # lines are skipped after lineNumber has grown, so errors name the line an
        // editor shows.
        if (!(words >> word) || word[0] == '#')
            continue;
        if (word != "club")
        {
            error = where + "expected \"club\", found \"" + word.substr(0, 32) + "\"";
            return false;
        }
        // This has to come before read[count] is used: a fifteenth club would lie past the array's
        // end.
        if (count == CLUB_COUNT)
        {
            error = where + "more than " + std::to_string(CLUB_COUNT) + " clubs";
            return false;
        }
        // A club's place in the file is its index: the first club line becomes CLUB_DRIVER, the
        // fourteenth CLUB_PUTTER. Names are not compared with the index, so reordering the lines
        // gives the figures to other clubs.
        ClubSpec& club = read[count];
        if (!(words >> club.name) || club.name.size() > kMaxNameLength)
        {
            error =
                where + "a club needs a name of at most " + std::to_string(kMaxNameLength) + " characters";
            return false;
        }
        for (char c : club.name)
        {
            if (!IsNameChar(c))
            {
                error = where + "the club's name has a character other than letters, digits, - and _";
                return false;
            }
        }
        // Starts afresh for each club. It lets the fields come in any order while catching both a
        // repeat and, after the loop, an omission.
        bool seen[kFieldCount] = {};
        std::string key;
        while (words >> key)
        {
            int field = -1;
            for (int i = 0; i < kFieldCount; ++i)
                if (key == kFields[i].key)
                    field = i;
            if (field < 0)
            {
                error = where + "unknown field \"" + key.substr(0, 32) + "\"";
                return false;
            }
            if (seen[field])
            {
                error = where + "the field \"" + key + "\" is given twice";
                return false;
            }
            std::string number;
            double value = 0.0;
            if (!(words >> number) || !ParseNumber(number, value))
            {
                error = where + "the field \"" + key + "\" needs a number";
                return false;
            }
            if (value < kFields[field].low || value > kFields[field].high)
            {
                // A stream prints the bounds briefly, "0 to 70", where std::to_string would give
                // "0.000000 to 70.000000".
                std::ostringstream range;
                range << kFields[field].low << " to " << kFields[field].high;
                error = where + "the field \"" + key + "\" must be from " + range.str();
                return false;
            }
            seen[field] = true;
            club.*(kFields[field].member) = static_cast<float>(value);
        }
        for (int i = 0; i < kFieldCount; ++i)
        {
            if (!seen[i])
            {
                error = where + "the club " + club.name + " has no \"" + kFields[i].key + "\"";
                return false;
            }
        }
        ++count;
    }
    // Too many clubs were refused in the loop, so this catches too few, including a text with no
    // club lines.
    if (count != CLUB_COUNT)
    {
        error = "the table has " + std::to_string(count) + " clubs; a bag has " + std::to_string(CLUB_COUNT);
        return false;
    }
    for (int i = 0; i < CLUB_COUNT; ++i)
        m_clubs[i] = read[i];
    m_loaded = true;
    return true;
}

bool ClubTable::Load(const std::string& dataFolder, std::string& error)
{
    const std::string path = dataFolder + "/Clubs/Clubs.txt";
    std::string text;
    if (!Files::ReadSmallFile(path, kMaxClubFileBytes, text, error))
        return false;
    if (!Parse(text, error))
    {
        error = path + ", " + error;
        return false;
    }
    return true;
}

const ClubTable* InstalledClubs(std::string* error)
{
    static std::mutex s_lock;
    static std::string s_folder;
    static bool s_read = false;
    static ClubTable s_table;
    static std::string s_error;
    std::lock_guard<std::mutex> lock(s_lock);
    const std::string folder = Files::InstallFolder();
    // s_read tells "not tried yet" from an empty folder. Without it a first call with no folder
    // would match the empty s_folder and leave s_error blank.
    if (!s_read || folder != s_folder)
    {
        // A fresh table is filled and then copied over, so a failed load for a new folder does not
        // leave the previous folder's clubs in use.
        ClubTable table;
        s_error.clear();
        if (folder.empty())
            s_error = "the program's data folder is not known";
        else
            table.Load(folder, s_error);
        s_table = table;
        s_folder = folder;
        s_read = true;
    }
    if (!s_table.IsLoaded())
    {
        if (error)
            *error = s_error;
        return nullptr;
    }
    return &s_table;
}

// The reference points into this table and lasts no longer than it. Before a successful Parse the
// figures are the zeros of ClubSpec, so check IsLoaded first, as ComputeLaunch does.
const ClubSpec& ClubTable::Club(int index) const
{
    if (index < 0 || index >= CLUB_COUNT)
        return m_clubs[CLUB_PUTTER];
    return m_clubs[index];
}
} // namespace Golf
