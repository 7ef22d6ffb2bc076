#include "game/foundation/WebViewPage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

WebViewPage read(const std::string& html) {
    return WebViewPage::fromHtml(html.data(), html.size());
}

TEST(WebViewPage, TakesTheTitleAndTheParagraphsOfThePage) {
    struct Case {
        const char* html;
        const char* title;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        {"<html><head><meta charset=\"utf-8\"><title> 游戏公告 </title></head>"
         "<body><p>欢迎！</p><p>祝您游戏愉快</p></body></html>",
         "游戏公告",
         {"欢迎！", "祝您游戏愉快"}},
        // Inline tags join their words; block tags and line breaks part them.
        {"<P>One <b>bold</b>\n\n  <a href='x'>link</a></P>two<br>three<div>four</div>",
         "",
         {"One bold link", "two", "three", "four"}},
        // Comments, scripts and styles are no text; a '>' inside quotes ends no tag.
        {"<!DOCTYPE html><!-- <p>hidden</p> --><style>p{color:red}</style>"
         "<script>if (a < b) document.write('<p>x</p>');</SCRIPT><p title=\"a>b\">shown</p>",
         "",
         {"shown"}},
        // Entities, named and numeric; an unknown or unended one stays as it stands.
        {"<p>&lt;b&gt; &amp; &quot;q&quot; &apos;a&apos; &#20844;&#x544A; &copy; AT&T &#xD800;</p>",
         "",
         {"<b> & \"q\" 'a' 公告 &copy; AT&T \xEF\xBF\xBD"}},
        // A second title is not the title, nor text.
        {"<title>First</title><title>Second</title><p>text</p>", "First", {"text"}},
        // A '<' that opens no tag is text; a tag left open at the end is dropped.
        {"<p>1 < 2</p><p>three <unfinished", "", {"1 < 2", "three"}},
        // Bytes that are not UTF-8 become U+FFFD; control characters are left out.
        {"<p>a\xFF\xC3z\x01\x7F"
         "b</p>",
         "",
         {"a\xEF\xBF\xBD\xEF\xBF\xBDzb"}},
        {"", "", {}},
        {"<html><body>   </body></html>", "", {}},
    };
    for (const Case& c : cases) {
        const WebViewPage page = read(c.html);
        EXPECT_EQ(page.title, c.title) << c.html;
        EXPECT_EQ(page.paragraphs, c.paragraphs) << c.html;
    }
}

TEST(WebViewPage, BoundsTheTitleAndTheTextAtWholeCharacters) {
    // Three-byte characters, so that a bound in mid-character would show.
    std::string longTitle;
    for (size_t i = 0; i < WebViewPage::kMaxTitleBytes; ++i) longTitle += "公";
    const WebViewPage titled = read("<title>" + longTitle + "</title><p>after</p>");
    EXPECT_EQ(titled.title.size(), WebViewPage::kMaxTitleBytes / 3 * 3);
    EXPECT_EQ(titled.title, longTitle.substr(0, titled.title.size()));
    EXPECT_EQ(titled.paragraphs, std::vector<std::string>{"after"});

    std::string html;
    const std::string paragraph = "<p>" + std::string(1000, 'x') + "公</p>";
    for (int i = 0; i < 1000; ++i) html += paragraph;
    const WebViewPage page = read(html);
    size_t bytes = 0;
    for (const std::string& p : page.paragraphs) bytes += p.size();
    EXPECT_LE(bytes, WebViewPage::kMaxTextBytes);
    EXPECT_GT(bytes, WebViewPage::kMaxTextBytes - 3);
    EXPECT_LT(page.paragraphs.size(), 10u);
    // The last paragraph ends in whole characters: an 'x' or the whole ideograph.
    const std::string& last = page.paragraphs.back();
    EXPECT_TRUE(last.back() == 'x' || last.compare(last.size() - 3, 3, "公") == 0) << last;
}

}  // namespace
