/*
 * Connects the program to the page's JavaScript object, `Module.page`, in two layers. The EM_JS
 * functions turn pointers and counts into JavaScript arrays and strings, and the BrowserPage
 * methods turn C++ types into those pointers and counts. Answers come back as plain ints, so a key
 * or a click is packed into one number that WaitForInput takes apart. Kept files are fetched by
 * index in several calls, which rely on the page's list of names staying the same between them.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

#include <string>
#include <variant>
#include <vector>

#include "screen/console.h"

// The JavaScript side. Each copies what it is given out of the program's
// memory before it returns. korvan_page_wait_for_input and emscripten_sleep
// suspend the program until the page wakes it (-sASYNCIFY_IMPORTS).

EM_JS(void, korvan_page_set_glyphs, (const char32_t* glyphs), {
  Module.page.setGlyphs(HEAPU32.slice(glyphs >> 2, (glyphs >> 2) + 256));
});

// HEAPU8 is indexed by byte, so the address serves as the index as it stands; the views of wider
// elements need it shifted first. `count` is in bytes, two to a cell.
EM_JS(void, korvan_page_present,
      (const std::uint8_t* cells, int count, int row, int col, int visible, int start, int stop), {
  Module.page.present(HEAPU8.slice(cells, cells + count),
                      {row : row, col : col, visible : visible != 0, start : start, stop : stop});
});

// 0 no field, 1 a number, 2 text.
EM_JS(void, korvan_page_show_field_kind, (int kind), {
  Module.page.showFieldKind(["none", "number", "text"][kind]);
});

// A key as its code point times 256 plus its scan code; -1 for none; a
// click as -2 less its cell's index, row by row from 0.
EM_JS(int, korvan_page_wait_for_input, (int timeoutMs), {
  return Asyncify.handleSleep(function(wakeUp) { Module.page.waitForInput(timeoutMs, wakeUp); });
});

EM_JS(int, korvan_page_stop_requested, (), { return Module.page.isStopRequested() ? 1 : 0; });

// The result is an int, so a fractional rate from the page would lose its fraction here.
EM_JS(int, korvan_page_sample_rate, (), { return Module.page.sampleRate(); });

// HEAP16 counts in 2-byte samples, so the address is halved, and `count` is a number of samples,
// not of bytes.
EM_JS(void, korvan_page_play, (const std::int16_t* samples, int count), {
  Module.page.play(HEAP16.slice(samples >> 1, (samples >> 1) + count));
});

EM_JS(int, korvan_page_file_count, (), { return Module.page.fileNames().length; });

// The name of file `index` into `name` (at most `capacity` bytes with its
// end mark); answers the size of its content.
EM_JS(int, korvan_page_file_name, (int index, char* name, int capacity), {
  const fileName = Module.page.fileNames()[index];
  stringToUTF8(fileName, name, capacity);
  return Module.page.fileBytes(fileName).length;
});

// No capacity is passed: `bytes` must have room for the size that korvan_page_file_name answered
// for the same index.
EM_JS(void, korvan_page_file_bytes, (int index, std::uint8_t* bytes), {
  HEAPU8.set(Module.page.fileBytes(Module.page.fileNames()[index]), bytes);
});

// The content goes with its count and not as text, so zero bytes in a file reach the page intact.
EM_JS(void, korvan_page_keep, (const char* name, const std::uint8_t* bytes, int count), {
  Module.page.keep(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count));
});

// The count bounds the read, so the text needs no end mark; a zero byte within it would end it
// early.
EM_JS(void, korvan_page_report, (int status, const char* text, int count), {
  Module.page.report(status, UTF8ToString(text, count));
});

EM_JS(void, korvan_page_end, (), { Module.page.end(); });

// Texts reach the page as `count` pointers to UTF-8 texts with end marks.
EM_JS(void, korvan_page_say, (const char* const* lines, int count), {
  const said = [];
  for (let i = 0; i < count; i++) said.push(UTF8ToString(HEAPU32[(lines >> 2) + i]));
  Module.page.say(said);
});

// The cells row by row, `columns` to a row.
EM_JS(void, korvan_page_offer_table,
      (const char* caption, const char* const* headings, int columns, const char* const* cells,
       int rows), {
  const texts = (pointers, first, count) => {
    const read = [];
    for (let i = first; i < first + count; i++) {
      // A pointer takes 4 bytes in the program's memory, so its address divided by 4 is its index
      // in HEAPU32.
      read.push(UTF8ToString(HEAPU32[(pointers >> 2) + i]));
    }
    return read;
  };
  const body = [];
  for (let row = 0; row < rows; row++) body.push(texts(cells, row * columns, columns));
  Module.page.offerTable(
      {caption : UTF8ToString(caption), headings : texts(headings, 0, columns), rows : body});
});

EM_JS(void, korvan_page_withdraw_table, (), { Module.page.withdrawTable(); });

namespace korvan {
namespace {

constexpr int kNoInput = -1;
constexpr int kFirstClick = -2;
// The end mark is counted in, which leaves 255 bytes of UTF-8 for the name itself.
constexpr int kNameCapacity = 256;

// The texts' pointers, for the page to read while they live.
std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

// Chosen by std::visit in Narrate according to what the Narration holds; a new kind of narration
// needs an overload here before that call compiles.
struct NarrationToPage {
  void operator()(const Sentences& sentences) const {
    const std::vector<const char*> lines = Pointers(sentences.lines);
    korvan_page_say(lines.data(), static_cast<int>(lines.size()));
  }
  void operator()(const TextTable& table) const {
    const std::vector<const char*> headings = Pointers(table.headings);
    std::vector<const char*> cells;
    for (const std::vector<std::string>& row : table.rows) {
      // This list of pointers ends with each turn, but the texts it points to belong to `table`,
      // so the copies in `cells` stay good until the call below.
      const std::vector<const char*> rowCells = Pointers(row);
      cells.insert(cells.end(), rowCells.begin(), rowCells.end());
    }
    // The page cuts the flat list into rows by the number of headings, so each row must have as
    // many cells as there are headings. With 2 headings, row 1 begins at cell 2.
    korvan_page_offer_table(table.caption.c_str(), headings.data(),
                            static_cast<int>(headings.size()), cells.data(),
                            static_cast<int>(table.rows.size()));
  }
  void operator()(const TableClosed&) const { korvan_page_withdraw_table(); }
};

}  // namespace

void BrowserPage::SetGlyphs(const std::array<char32_t, 256>& glyphs) {
  korvan_page_set_glyphs(glyphs.data());
}

void BrowserPage::Present(const std::vector<std::uint8_t>& cells, const TextCursor& cursor) {
  korvan_page_present(cells.data(), static_cast<int>(cells.size()), cursor.row, cursor.col,
                      cursor.visible ? 1 : 0, cursor.startLine, cursor.stopLine);
}

void BrowserPage::ShowFieldKind(FieldKind kind) {
  // The number indexes the list of names in korvan_page_show_field_kind, so the order of
  // FieldKind's values and of that list must agree.
  korvan_page_show_field_kind(static_cast<int>(kind));
}
void BrowserPage::Narrate(const Narration& words) { std::visit(NarrationToPage{}, words); }

std::optional<PageInput> BrowserPage::WaitForInput(int timeoutMs) {
  const int input = korvan_page_wait_for_input(timeoutMs);
  if (input == kNoInput) return std::nullopt;
  // With no input already ruled out, what is left below zero is a click. With 80 columns, -2 is
  // cell 0, row 1 and column 1; -2001 is cell 1999, row 25 and column 80.
  if (input <= kFirstClick) {
    const int cell = kFirstClick - input;
    return Click{cell / Console::kColumns + 1, cell % Console::kColumns + 1};
  }
  // The low byte is the scan code and the rest the code point: 16640 is 65 * 256, the character A
  // with scan 0, while 59 is an extended key with scan 59.
  return PageKey{static_cast<char32_t>(input >> 8), static_cast<std::uint8_t>(input & 0xFF)};
}

bool BrowserPage::StopRequested() { return korvan_page_stop_requested() != 0; }

// `ms` must not be negative, as the cast would make a very long wait of it.
void BrowserPage::Wait(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

int BrowserPage::SampleRate() { return korvan_page_sample_rate(); }

void BrowserPage::Play(const std::vector<std::int16_t>& samples) {
  korvan_page_play(samples.data(), static_cast<int>(samples.size()));
}

std::map<std::string, std::string> BrowserPage::KeptFiles() {
  std::map<std::string, std::string> files;
  const int count = korvan_page_file_count();
  for (int i = 0; i < count; ++i) {
    char name[kNameCapacity];
    // The size has to be known before the content is fetched, since the string below is the buffer
    // the page writes into.
    const int size = korvan_page_file_name(i, name, kNameCapacity);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    korvan_page_file_bytes(i, reinterpret_cast<std::uint8_t*>(bytes.data()));
    // Should two names come out the same, the later file replaces the earlier one.
    files[name] = std::move(bytes);
  }
  return files;
}

void BrowserPage::Keep(const std::string& name, std::string_view bytes) {
  korvan_page_keep(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   static_cast<int>(bytes.size()));
}

void BrowserPage::Report(int status, std::string_view text) {
  korvan_page_report(status, text.data(), static_cast<int>(text.size()));
}

void BrowserPage::End() { korvan_page_end(); }

}  // namespace korvan
