// Renders the program's pictures from their SVG drawings (Data/Art) at the sizes the bitmap
// table gives (Data/Bitmaps/Bitmaps.txt) and writes them as a C++ source of compressed pixels,
// so that the program carries its art in itself and never parses an SVG at run time.
//
//   parvella_art DATA_FOLDER OUTPUT.cpp [PNG_FOLDER]
//
// With a PNG folder, every picture is also written there as <number>.png, for a person to look at.
// Any picture that cannot be drawn stops the build with a message naming it.

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Size
{
    int width = 0;
    int height = 0;
};

// One picture or cursor to draw. A picture line with a range of numbers becomes one Entry per
// number, each with its own size; the hot spot is filled in for cursors alone.
struct Entry
{
    int id = 0;
    std::string file;
    std::string layer; // an element id, or empty for the whole drawing
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    bool cursor = false;
};

// Returns false and leaves out unchanged when the file cannot be opened.
bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Splits a line at white space after cutting it at the first '#'. Without a '#', find gives npos
// and substr keeps the whole line. A blank or comment-only line gives no words, and a layer has to
// be named without its '#', which Render puts back.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Reads "12" as 12 to 12 and "12-15" as 12 to 15. strtol gives 0 for a word that is no number, so
// such a word fails the test for at least 1, and "12-" fails because its last number, 0, lies
// below the first.
bool Range(const std::string& word, int& first, int& last)
{
    size_t dash = word.find('-');
    char* end = nullptr;
    first = static_cast<int>(std::strtol(word.c_str(), &end, 10));
    if (dash == std::string::npos)
        last = first;
    else
        last = static_cast<int>(std::strtol(word.c_str() + dash + 1, &end, 10));
    return first >= 1 && last >= first && last <= 65535;
}

// Maps each picture number to its size: "10-12 32 16" gives 10, 11 and 12 the size 32 by 16. Lines
// that do not fit this form are skipped without a message, and a later line replaces an earlier
// one for the same number. A drawing left without a size is reported in main.
std::map<int, Size> ReadSizes(const std::string& text)
{
    std::map<int, Size> sizes;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        auto w = Words(line);
        int first = 0;
        int last = 0;
        if (w.size() < 3 || !Range(w[0], first, last))
            continue;
        for (int id = first; id <= last; ++id)
            sizes[id] = Size{std::atoi(w[1].c_str()), std::atoi(w[2].c_str())};
    }
    return sizes;
}

// A picture drawn: straight (not premultiplied) red, green, blue, alpha.
bool Render(const std::string& folder, const Entry& e, std::vector<unsigned char>& rgba)
{
    // GLib wants the error pointer to be null before a call that may set it.
    GError* error = nullptr;
    std::string path = folder + "/" + e.file;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle)
    {
        std::cerr << "parvella_art: " << path << ": " << (error ? error->message : "cannot read") << "\n";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    // The viewport covers the whole surface, so the drawing is scaled to the size in the entry,
    // whatever size the SVG states for itself.
    RsvgRectangle viewport{0, 0, static_cast<double>(e.width), static_cast<double>(e.height)};
    // A layer is drawn at its place within the whole drawing, not enlarged to fill the picture by
    // itself. librsvg takes the element id with a leading '#'.
    gboolean ok = e.layer.empty()
                      ? rsvg_handle_render_document(handle, cr, &viewport, &error)
                      : rsvg_handle_render_layer(handle, cr, ("#" + e.layer).c_str(), &viewport, &error);
    cairo_destroy(cr);
    // Cairo must finish any pending drawing before the pixels are read straight from memory.
    cairo_surface_flush(surface);
    if (!ok)
    {
        std::cerr << "parvella_art: " << path << " #" << e.layer << ": "
                  << (error ? error->message : "cannot draw") << "\n";
    }
    else
    {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows may be padded, so a row is found by the stride and not by width times 4.
        int stride = cairo_image_surface_get_stride(surface);
        rgba.resize(static_cast<size_t>(e.width) * e.height * 4);
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
            {
                // Cairo keeps an ARGB32 pixel as one 32-bit number in the machine's byte order
                // with alpha on top, so it is read whole and taken apart by shifts.
                uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                unsigned a = p >> 24;
                unsigned char* o = &rgba[(static_cast<size_t>(y) * e.width + x) * 4];
                for (int c = 0; c < 3; ++c)
                {
                    // The shifts are 16, 8 and 0 for c = 0, 1 and 2, which gives red, green and
                    // blue.
                    unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                    // Cairo's colours are multiplied by alpha; this divides it out again, rounding
                    // to nearest. With a = 128 and v = 64 it is (16320 + 64) / 128 = 128. A fully
                    // transparent pixel has no colour to recover and becomes 0, which also avoids
                    // dividing by zero.
                    o[c] = static_cast<unsigned char>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
                }
                o[3] = static_cast<unsigned char>(a);
            }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (error)
        g_error_free(error);
    return ok;
}

// Turns the straight pixels from Render back into Cairo's form, so rgba must hold width * height *
// 4 bytes for this same entry.
bool WritePng(const std::string& path, const Entry& e, const std::vector<unsigned char>& rgba)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
        {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * e.width + x) * 4];
            unsigned a = p[3];
            // Multiplies the colours by alpha again, as ARGB32 requires: 128 at alpha 128 becomes
            // 16384 / 255 = 64.
            uint32_t v = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = v;
        }
    // Tells Cairo that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    // A single drawing made into a PNG file of its own (the course pictures that ship beside the
    // course files): parvella_art --picture DRAWING.svg OUTPUT.png WIDTH HEIGHT
    if (argc == 6 && std::string(argv[1]) == "--picture")
    {
        Entry e;
        const std::string drawing = argv[2];
        // Render joins folder and file with a slash, so the path is split here: "art/x.svg"
        // becomes "art" and "x.svg", and a bare "x.svg" is looked for in ".".
        const size_t slash = drawing.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : drawing.substr(0, slash);
        e.file = slash == std::string::npos ? drawing : drawing.substr(slash + 1);
        e.width = std::atoi(argv[4]);
        e.height = std::atoi(argv[5]);
        std::vector<unsigned char> rgba;
        // The checks run left to right: atoi gives 0 for text that is no number, so a bad size
        // stops here before a surface is made, and nothing is written unless the drawing
        // succeeded.
        if (e.width <= 0 || e.height <= 0 || !Render(folder, e, rgba) || !WritePng(argv[3], e, rgba))
        {
            std::cerr << "parvella_art: cannot make " << argv[3] << " from " << drawing << "\n";
            return 1;
        }
        return 0;
    }
    if (argc < 3)
    {
        std::cerr << "usage: parvella_art DATA_FOLDER OUTPUT.cpp [PNG_FOLDER]\n       parvella_art --picture DRAWING.svg OUTPUT.png WIDTH HEIGHT\n";
        return 2;
    }
    const std::string data = argv[1];
    const std::string art = data + "/Art";
    std::string tableText;
    std::string artText;
    if (!ReadText(data + "/Bitmaps/Bitmaps.txt", tableText) || !ReadText(art + "/Art.txt", artText))
    {
        std::cerr << "parvella_art: cannot read Bitmaps/Bitmaps.txt or Art/Art.txt under " << data << "\n";
        return 1;
    }
    std::map<int, Size> sizes = ReadSizes(tableText);

    // "<number>[-<last>] <file.svg> [<layer>]" for pictures, and
    // "cursor <number> <file.svg> <layer|-> <width> <height> <hot x> <hot y>" for cursors.
    std::vector<Entry> entries;
    std::istringstream in(artText);
    std::string line;
    int lineNumber = 0;
    // A bad line sets this and the loop goes on, so one run names all the faulty lines.
    bool bad = false;
    while (std::getline(in, line))
    {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++lineNumber;
        auto w = Words(line);
        if (w.empty())
            continue;
        if (w[0] == "cursor")
        {
            Entry e;
            if (w.size() != 8 || !Range(w[1], e.id, e.id))
            {
                std::cerr << "parvella_art: Art.txt line " << lineNumber << " is not a cursor line\n";
                bad = true;
                continue;
            }
            e.cursor = true;
            e.file = w[2];
            // The words are told apart by position, so a cursor of the whole drawing needs "-" to
            // hold the layer's place.
            e.layer = w[3] == "-" ? "" : w[3];
            e.width = std::atoi(w[4].c_str());
            e.height = std::atoi(w[5].c_str());
            e.hotX = std::atoi(w[6].c_str());
            e.hotY = std::atoi(w[7].c_str());
            entries.push_back(e);
            continue;
        }
        int first = 0;
        int last = 0;
        if (w.size() < 2 || w.size() > 3 || !Range(w[0], first, last))
        {
            std::cerr << "parvella_art: Art.txt line " << lineNumber << " is malformed\n";
            bad = true;
            continue;
        }
        // The same drawing is rendered anew for each number in the range, at that number's own
        // size.
        for (int id = first; id <= last; ++id)
        {
            auto size = sizes.find(id);
            if (size == sizes.end())
            {
                std::cerr << "parvella_art: picture " << id << " has a drawing but no size in Bitmaps.txt\n";
                bad = true;
                continue;
            }
            Entry e;
            e.id = id;
            e.file = w[1];
            e.layer = w.size() == 3 ? w[2] : "";
            e.width = size->second.width;
            e.height = size->second.height;
            entries.push_back(e);
        }
    }
    // Stops before anything is drawn or written, so a faulty table leaves the earlier output in
    // place.
    if (bad)
        return 1;

    std::ostringstream out;
    out << "// Made by parvella_art from Data/Art; edit the drawings there, not this file.\n"
           "#include \"Platform/Image/ArtData.h\"\n\nnamespace ArtData\n{\nnamespace\n{\n";
    // The pixel arrays go straight to out, while the table rows that name them are gathered here,
    // since an array must be declared before a table refers to it.
    std::ostringstream pictures;
    std::ostringstream cursors;
    size_t pictureCount = 0;
    size_t cursorCount = 0;
    for (const Entry& e : entries)
    {
        std::vector<unsigned char> rgba;
        if (!Render(art, e, rgba))
            return 1;
        if (argc > 3)
            WritePng(std::string(argv[3]) + "/" + (e.cursor ? "cursor-" : "") + std::to_string(e.id) + ".png",
                     e, rgba);
        // compressBound gives the largest size the packed data can have. compress2 then overwrites
        // packedSize with the real length, so the loop below writes that many bytes and not the
        // whole buffer.
        uLongf packedSize = compressBound(rgba.size());
        std::vector<unsigned char> packed(packedSize);
        if (compress2(packed.data(), &packedSize, rgba.data(), rgba.size(), 9) != Z_OK)
            return 1;
        // The prefix keeps the two kinds apart: picture 5 is p5 and cursor 5 is c5, so they may
        // share a number.
        std::string name = std::string(e.cursor ? "c" : "p") + std::to_string(e.id);
        out << "const unsigned char " << name << "[] = {";
        for (uLongf i = 0; i < packedSize; ++i)
            out << (i % 24 == 0 ? "\n" : "") << static_cast<int>(packed[i]) << ",";
        out << "};\n";
        if (e.cursor)
        {
            // The values initialise a CursorDrawing by position, so their order must follow that
            // type's fields. Pictures have no hot spot in their rows.
            cursors << "    {" << e.id << ", " << e.width << ", " << e.height << ", " << e.hotX << ", "
                    << e.hotY << ", " << name << ", sizeof " << name << "},\n";
            ++cursorCount;
        }
        else
        {
            pictures << "    {" << e.id << ", " << e.width << ", " << e.height << ", " << name << ", sizeof "
                     << name << "},\n";
            ++pictureCount;
        }
    }
    out << "} // namespace\n\nconst Drawing g_pictures[] = {\n"
        << pictures.str() << "};\nconst size_t g_pictureCount = " << pictureCount
        << ";\nconst CursorDrawing g_cursors[] = {\n"
        << cursors.str() << "};\nconst size_t g_cursorCount = " << cursorCount
        << ";\n} // namespace ArtData\n";

    std::string target = argv[2];
    // Written under a temporary name and renamed once complete, so a failed write does not leave a
    // half-written source under the target's name.
    std::ofstream file(target + ".part", std::ios::binary);
    file << out.str();
    // Closing flushes the last buffered bytes, so a failure there shows in the stream state tested
    // next.
    file.close();
    if (!file || std::rename((target + ".part").c_str(), target.c_str()) != 0)
    {
        std::cerr << "parvella_art: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
