#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The readable text of a simple HTML page (UTF-8), as the web view draws it where no browser
// does: the title (the text of the first <title>) and the paragraphs of the rest. Tags are
// dropped, and a block element (p, div, br, h1 to h6, li, tr and the like) ends a paragraph;
// comments, scripts and styles are skipped; runs of white space become one space; the
// entities &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references are decoded. Bytes
// that are not UTF-8 become U+FFFD and control characters are left out. The page comes from
// outside: the title and the text are bounded, and reading stops once the text is full.
struct WebViewPage {
    // Longest title kept, in bytes (a line or two of the board); the rest is left out.
    static constexpr size_t kMaxTitleBytes = 256;
    // Most text kept from the paragraphs together, in bytes: several times what the largest
    // view shows, so that a page is cut only where nobody could read it anyway.
    static constexpr size_t kMaxTextBytes = 8 * 1024;

    // The text of the page; a page without text gives an empty title and no paragraphs.
    static WebViewPage fromHtml(const char* data, size_t size);

    std::string title;
    std::vector<std::string> paragraphs;  // none empty, no space at either end
};
