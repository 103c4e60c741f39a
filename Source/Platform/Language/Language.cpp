#include "Platform/Language/Language.h"

#include "Platform/Utils/InstallDir.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
struct TextInstance
{
};
TextInstance s_instance;

std::recursive_mutex s_textLock;
std::map<int, std::string> s_table;
bool s_loadedByHand = false;
bool s_searchedInstallDir = false;
std::string s_loadedFrom;
// Why the install's table could not be read, when it could not.
std::string s_loadError;
HWND s_mbWindow = nullptr;
// The unit system the registry keeps, and the store it was read from: a new user folder (another
// player, or a test) reads it again.
bool s_metric = false;
bool s_metricRead = false;
std::string s_metricStore;
// The largest text table read; the real one is a few kilobytes.
const size_t kMaxTableBytes = 4 * 1024 * 1024;

// Texts that must exist even when the table cannot be found: the window title and instance
// marker, the caption of start-up boxes, and the two start-up warnings.
const std::map<int, std::string>& BuiltInTexts()
{
    static const std::map<int, std::string> s_builtIn = {
        {129, "Parvella\nParvellaZideMarker"},
        {24000, "Parvella Zide"},
        {24137, "The folder with the game's data could not be found.\nPlease install again: "},
        {24955, "This computer seems to be short of memory, and the game may not run well.\n\n"
                "Do you want to start it anyway?"},
    };
    return s_builtIn;
}

bool ParseId(const std::string& text, int& id)
{
    if (text.empty() || text.size() > 9)
    {
        return false;
    }
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    id = std::atoi(text.c_str());
    return true;
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c != '\\')
        {
            out += c;
            continue;
        }
        if (++i >= text.size())
        {
            return false;
        }
        switch (text[i])
        {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Reads the table from the install folder when it has not been read yet, or when the install
// folder has changed since.
void EnsureLoaded()
{
    if (s_loadedByHand)
    {
        return;
    }
    std::string folder = Files::InstallFolder();
    if (folder.empty() && !s_searchedInstallDir)
    {
        // Start-up asks for its first text before it looks for the install folder itself.
        s_searchedInstallDir = true;
        SetInstallDir();
        folder = Files::InstallFolder();
    }
    if (folder.empty())
    {
        return;
    }
    std::string path = folder + "/Text/Strings.txt";
    if (path == s_loadedFrom)
    {
        return;
    }
    std::string content;
    s_table.clear();
    s_loadError.clear();
    if (Files::ReadSmallFile(path, kMaxTableBytes, content, s_loadError))
    {
        Language::ParseTexts(content, s_table);
    }
    s_loadedFrom = path;
}

const std::string* Lookup(int id)
{
    EnsureLoaded();
    auto found = s_table.find(id);
    if (found != s_table.end())
    {
        return &found->second;
    }
    // A table handed in by hand stands alone; the built-in texts only cover a missing install.
    if (s_loadedByHand)
    {
        return nullptr;
    }
    auto builtIn = BuiltInTexts().find(id);
    return builtIn != BuiltInTexts().end() ? &builtIn->second : nullptr;
}
} // namespace

namespace Language
{
int ParseTexts(const std::string& content, std::map<int, std::string>& table)
{
    int skipped = 0;
    size_t pos = 0;
    // A byte-order mark in front of the first line is not part of it.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        pos = 3;
    }
    while (pos < content.size())
    {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos)
        {
            end = content.size();
        }
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        size_t tab = line.find('\t');
        int id = 0;
        std::string text;
        if (tab == std::string::npos || !ParseId(line.substr(0, tab), id) ||
            !Unescape(line.substr(tab + 1), text))
        {
            ++skipped;
            continue;
        }
        table[id] = text;
    }
    return skipped;
}

bool LoadTexts(const std::string& path)
{
    std::string content;
    std::string error;
    if (!Files::ReadSmallFile(path, kMaxTableBytes, content, error))
    {
        return false;
    }
    std::map<int, std::string> table;
    ParseTexts(content, table);
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_table.swap(table);
    s_loadedByHand = true;
    s_loadedFrom = path;
    return true;
}

bool TextsReadable(std::string& error)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    EnsureLoaded();
    if (s_loadedByHand)
    {
        return true;
    }
    if (s_loadedFrom.empty())
    {
        error = "the game's data folder is not known";
        return false;
    }
    error = s_loadError;
    return error.empty();
}

void Reset()
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_table.clear();
    s_loadError.clear();
    s_loadedByHand = false;
    s_searchedInstallDir = false;
    s_loadedFrom.clear();
    s_metricRead = false;
}

const std::string* FindText(int id)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    return Lookup(id);
}
} // namespace Language

bool GetString(int id, CString& out)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    const std::string* text = Lookup(id);
    out = text ? text->c_str() : "";
    return text != nullptr;
}

void CatString(int id, CString& out)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    if (const std::string* text = Lookup(id))
    {
        out += text->c_str();
    }
}

HINSTANCE GetTxtInstance()
{
    return reinterpret_cast<HINSTANCE>(&s_instance);
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
    {
        return 0;
    }
    buffer[0] = '\0';
    if (instance != GetTxtInstance() || id > static_cast<UINT>(INT_MAX))
    {
        return 0;
    }
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    const std::string* text = Lookup(static_cast<int>(id));
    if (!text)
    {
        return 0;
    }
    size_t count = std::min(text->size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int MB(int textId, int captionId, UINT type)
{
    CString text;
    GetString(textId, text);
    return MB(text, captionId, type);
}

int MB(const char* text, int captionId, UINT type)
{
    CString caption;
    if (captionId != 0)
    {
        GetString(captionId, caption);
    }
    return MessageBox(GetMBWindow(), text ? text : "", caption, type);
}

void SetMBWindow(HWND owner)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_mbWindow = owner;
}

HWND GetMBWindow()
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    return s_mbWindow;
}

// Number formatting.

namespace
{
const double kInchesPerYard = 36.0;
const double kInchesPerFoot = 12.0;
const double kMetresPerInch = 0.0254;
const double kKilometresPerMile = 1.609344;
// Values beyond this many units are shown at it: no distance, speed or sum on a golf course comes
// near, and it keeps the rounding inside a 64-bit integer.
const double kLargestShown = 1e15;

const char* const kUnitsKey = "Language";
const char* const kMetricValue = "Metric";

// Rounds half away from zero; a value that is not a number counts as 0.
long long Round(double value)
{
    if (!std::isfinite(value))
    {
        return 0;
    }
    value = std::max(-kLargestShown, std::min(kLargestShown, value));
    return std::llround(value);
}

// A word of the table, or the English one when the table has none.
std::string Word(int id, const char* english)
{
    const std::string* text = Language::FindText(id);
    return text ? *text : std::string(english);
}

// Digits of a whole number, with a comma between thousands when grouped.
std::string Digits(unsigned long long value, bool grouped)
{
    std::string digits = std::to_string(value);
    if (!grouped)
    {
        return digits;
    }
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
        {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

unsigned long long Magnitude(long long value)
{
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

// The sign in front of a rounded value: "-" below 0, "+" above 0 when asked for; nothing for 0, so
// a value that rounds to nothing never shows "-0".
std::string Sign(long long rounded, bool plusSign)
{
    if (rounded < 0)
    {
        return "-";
    }
    return rounded > 0 && plusSign ? "+" : "";
}

// A value counted in tenths, written with one decimal ("12.5").
std::string Tenths(unsigned long long tenths)
{
    return Digits(tenths / 10, false) + "." + std::to_string(tenths % 10);
}

// A measure with its unit: the sign (signed values only), the number, a space and the unit.
std::string Measure(long long rounded, bool signedValue, const std::string& number, const std::string& unit)
{
    return (signedValue ? Sign(rounded, true) : std::string()) + number + " " + unit;
}

// A number that rounds to a whole count of units, or to tenths of one below 100 units.
std::string FineMeasure(double units, bool signedValue, const std::string& unit)
{
    long long tenths = Round(units * 10.0);
    if (Magnitude(tenths) < 1000)
    {
        return Measure(tenths, signedValue, Tenths(Magnitude(tenths)), unit);
    }
    long long whole = Round(units);
    return Measure(whole, signedValue, Digits(Magnitude(whole), false), unit);
}

std::string MoneyText(long long amount)
{
    return Sign(amount, false) + Word(Language::TEXT_CURRENCY, "$") + Digits(Magnitude(amount), true);
}

// The number of conversions a float format holds, or -1 when it holds one that is not a float
// conversion (a star width, which would read another argument, is not one either).
int CountFloatConversions(const char* format)
{
    int count = 0;
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
        {
            continue;
        }
        ++p;
        if (*p == '%')
        {
            continue;
        }
        while (*p && std::strchr("-+ #0", *p))
        {
            ++p;
        }
        // Width and precision of at most two digits each keep the text a sane length.
        for (int digits = 0; *p >= '0' && *p <= '9'; ++digits, ++p)
        {
            if (digits == 2)
            {
                return -1;
            }
        }
        if (*p == '.')
        {
            ++p;
            for (int digits = 0; *p >= '0' && *p <= '9'; ++digits, ++p)
            {
                if (digits == 2)
                {
                    return -1;
                }
            }
        }
        if (*p == '\0' || !std::strchr("fFeEgG", *p))
        {
            return -1;
        }
        ++count;
    }
    return count;
}
} // namespace

namespace Language
{
std::string FillText(const std::string& format, const std::vector<std::string>& words)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == '%' && i + 1 < format.size())
        {
            if (format[i + 1] == 's')
            {
                if (next < words.size())
                {
                    out += words[next];
                }
                ++next;
                ++i;
                continue;
            }
            if (format[i + 1] == '%')
            {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
} // namespace Language

bool InMetric()
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    if (!s_metricRead || store != s_metricStore)
    {
        int value = 0;
        RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kUnitsKey).c_str());
        s_metric = entry.GetInt(kMetricValue, value) && value != 0;
        s_metricRead = true;
        s_metricStore = store;
    }
    return s_metric;
}

void SetMetric(bool metric)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kUnitsKey).c_str());
    entry.SetInt(kMetricValue, metric ? 1 : 0);
    s_metric = metric;
    s_metricRead = true;
    s_metricStore = Registry::StoreFile(HKEY_CURRENT_USER);
}

double StandardizeDistance(double inches, bool metric)
{
    return metric ? inches * kMetresPerInch : inches / kInchesPerYard;
}

void ConvertDistance(CString& text, double inches, bool metric, bool signedValue)
{
    // A distance has no direction: without signedValue its size alone is written.
    long long rounded = Round(StandardizeDistance(inches, metric));
    text = ((signedValue ? Sign(rounded, true) : std::string()) + Digits(Magnitude(rounded), false)).c_str();
}

void GetLongUnits(CString& text, double inches, bool metric)
{
    bool one = Magnitude(Round(StandardizeDistance(inches, metric))) == 1;
    if (metric)
    {
        text = (one ? Word(Language::TEXT_METRE, "metre") : Word(Language::TEXT_METRES, "metres")).c_str();
    }
    else
    {
        text = (one ? Word(Language::TEXT_YARD, "yard") : Word(Language::TEXT_YARDS, "yards")).c_str();
    }
}

void PrintDistance(CString& text, double inches, bool signedValue)
{
    if (InMetric())
    {
        long long centimetres = Round(inches * kMetresPerInch * 100.0);
        if (Magnitude(centimetres) < 100)
        {
            text = Measure(centimetres, signedValue, Digits(Magnitude(centimetres), false),
                           Word(Language::TEXT_CENTIMETRES, "cm"))
                       .c_str();
            return;
        }
        long long tenths = Round(inches * kMetresPerInch * 10.0);
        if (Magnitude(tenths) < 100)
        {
            text = Measure(tenths, signedValue, Tenths(Magnitude(tenths)),
                           Word(Language::TEXT_METRES_SHORT, "m"))
                       .c_str();
            return;
        }
        long long metres = Round(inches * kMetresPerInch);
        text = Measure(metres, signedValue, Digits(Magnitude(metres), false),
                       Word(Language::TEXT_METRES_SHORT, "m"))
                   .c_str();
        return;
    }
    // Rounded to the inch first, so that a value just short of a boundary takes the larger unit
    // ("12 in" never shows; it is "1 ft").
    long long whole = Round(inches);
    unsigned long long size = Magnitude(whole);
    const std::string inchWord = Word(Language::TEXT_INCHES, "in");
    const std::string footWord = Word(Language::TEXT_FEET_SHORT, "ft");
    if (size < 12)
    {
        text = Measure(whole, signedValue, Digits(size, false), inchWord).c_str();
        return;
    }
    if (size < 120)
    {
        std::string number = Digits(size / 12, false) + " " + footWord;
        if (size % 12 != 0)
        {
            number += " " + Digits(size % 12, false) + " " + inchWord;
        }
        text = ((signedValue ? Sign(whole, true) : std::string()) + number).c_str();
        return;
    }
    long long feet = Round(inches / kInchesPerFoot);
    if (Magnitude(feet) < 90)
    {
        text = Measure(feet, signedValue, Digits(Magnitude(feet), false), footWord).c_str();
        return;
    }
    long long yards = Round(inches / kInchesPerYard);
    text =
        Measure(yards, signedValue, Digits(Magnitude(yards), false), Word(Language::TEXT_YARDS_SHORT, "yds"))
            .c_str();
}

void PrintLongDistance(CString& text, double inches, bool signedValue)
{
    bool metric = InMetric();
    long long rounded = Round(StandardizeDistance(inches, metric));
    std::string unit = metric ? Word(Language::TEXT_METRES_SHORT, "m")
                              : (Magnitude(rounded) == 1 ? Word(Language::TEXT_YARD_SHORT, "yd")
                                                         : Word(Language::TEXT_YARDS_SHORT, "yds"));
    text = Measure(rounded, signedValue, Digits(Magnitude(rounded), false), unit).c_str();
}

void PrintShortDistance(CString& text, double inches, bool height)
{
    if (InMetric())
    {
        text = FineMeasure(inches * kMetresPerInch, height, Word(Language::TEXT_METRES_SHORT, "m")).c_str();
        return;
    }
    text = FineMeasure(inches / kInchesPerFoot, height, Word(Language::TEXT_FEET_SHORT, "ft")).c_str();
}

void PrintSpeed(CString& text, double milesPerHour)
{
    bool metric = InMetric();
    long long rounded = Round(metric ? milesPerHour * kKilometresPerMile : milesPerHour);
    std::string unit = metric ? Word(Language::TEXT_KMH, "km/h") : Word(Language::TEXT_MPH, "mph");
    text = (Sign(rounded, false) + Digits(Magnitude(rounded), false) + " " + unit).c_str();
}

bool PrintFloat(CString& text, const char* format, double value)
{
    text.Empty();
    if (!format || CountFloatConversions(format) != 1)
    {
        return false;
    }
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0)
    {
        return false;
    }
    if (static_cast<size_t>(length) < sizeof buffer)
    {
        text = CString(buffer, length);
        return true;
    }
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&large[0], large.size(), format, value);
    large.resize(static_cast<size_t>(length));
    text = large;
    return true;
}

void PrintMoney(CString& text, int amount)
{
    text = MoneyText(amount).c_str();
}

void PrintSideBetAmount(CString& text, int amount)
{
    text = ((amount > 0 ? "+" : "") + MoneyText(amount)).c_str();
}

void PrintSideBet(CString& text, const char* name, int betTextId, int amount)
{
    CString bet;
    GetString(betTextId, bet);
    // The line says won or lost, so the amount goes without its sign.
    std::string money = MoneyText(static_cast<long long>(Magnitude(amount)));
    std::string format = amount < 0 ? Word(Language::TEXT_SIDE_BET_LOST, "%s lost %s on %s.")
                                    : Word(Language::TEXT_SIDE_BET_WON, "%s won %s on %s.");
    text = Language::FillText(format, {name ? name : "", money, bet.Str()}).c_str();
}

void PrintHandicap(CString& text, int handicap, bool wholeStrokes)
{
    // A plus handicap is stored below 0 and shown with "+"; a handicap above 0 has no sign.
    std::string sign = handicap < 0 ? "+" : "";
    unsigned long long size = Magnitude(handicap);
    text = (sign + (wholeStrokes ? Digits(size, false) : Tenths(size))).c_str();
}

void PrintPositiveNumber(CString& text, int number)
{
    text = number > 0 ? std::to_string(number).c_str() : "";
}

void PrintStrokeScore(CString& text, int score)
{
    if (score == 0)
    {
        text = Word(Language::TEXT_EVEN_PAR, "E").c_str();
        return;
    }
    text = (Sign(score, true) + Digits(Magnitude(score), false)).c_str();
}
