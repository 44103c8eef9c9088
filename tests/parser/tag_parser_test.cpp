/*
 * Pins down how THyperParse splits text into text and tag items, how tag text is cut into
 * parameters, and how FindParamValue, Item and GetParams behave. Most cases feed UTF-8 literals
 * through parseText and compare against describeItem lines. Others check that Execute appends to
 * earlier items, that bad indexes raise PlatformError with the list message, and that the
 * pending-messages hook runs once for each character read.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "hyper_parse.h"
#include "parsed_items.h"
#include "pending_messages.h"
#include "platform_error.h"

namespace corvane {
namespace {

using test::parseText;

// Expected lines are read as UTF-8 so literals with non-ASCII characters compare equal to the
// parser's output.
QStringList utf8List(const std::vector<const char*>& lines) {
    QStringList list;
    for (const char* line : lines) list.append(QString::fromUtf8(line));
    return list;
}

struct ParseCase {
    const char* name;
    const char* text;
    // An empty list means the text must yield no items at all.
    std::vector<const char*> items;
};

TEST(TagParser, SplitsTextIntoItems) {
    // In the worked example the tag name is the first word upper-cased, BARREC. The text is
    // everything between the angle brackets. Each blank-separated token becomes
    // [token|name|value], with the quotes stripped from the value. In comments, the body between
    // the hyphens becomes one parameter with an empty name and value. The "controls below 21" and
    // "control 21" cases treat character 0x15 as the boundary: it starts an empty text, while
    // lower controls are skipped.
    const ParseCase cases[] = {
        {"only line breaks", "\r\n\n\r", {}},
        {"settings line with padding",
         "  <Pages> 3 </Pages>",
         {"‹ ›", "<PAGES|Pages>", "‹3 ›", "</PAGES|/Pages>"}},
        {"four blanks keep three", "    <a>", {"‹   ›", "<A|a>"}},
        {"line break inside a tag joins the words", "<a\r\nb>", {"<AB|ab>"}},
        {"line break between tags starts nothing",
         "<a>\r\n<b>\n\r<c>",
         {"<A|a>", "<B|b>", "<C|c>"}},
        {"worked example",
         "<BarRec Name=\"Code\" Page=\"2\" Left=\"1.5\">",
         {"<BARREC|BarRec Name=\"Code\" Page=\"2\" Left=\"1.5\"> [Name=\"Code\"|Name|Code] "
          "[Page=\"2\"|Page|2] [Left=\"1.5\"|Left|1.5]"}},
        {"blanks around = split the pair",
         "<X Name = \"v\">",
         {"<X|X Name = \"v\"> [Name|Name|] [=||] [\"v\"|\"v\"|]"}},
        {"unquoted value ends at a blank, quotes inside it are removed",
         "<X Page=2 Q=a\"b c>",
         {"<X|X Page=2 Q=a\"b c> [Page=2|Page|2] [Q=a\"b|Q|ab] [c|c|]"}},
        {"quoted value keeps blanks and =",
         "<X a=\"x = y\" b=\"\">",
         {"<X|X a=\"x = y\" b=\"\"> [a=\"x = y\"|a|x = y] [b=\"\"|b|]"}},
        {"value after the closing quote is a new token",
         "<X a=\"b\"c d=e=f>",
         {"<X|X a=\"b\"c d=e=f> [a=\"b\"|a|b] [c|c|] [d=e=f|d|e=f]"}},
        {"references in tags are not decoded",
         "<FilePath FileName=\"a&amp;b\">",
         {"<FILEPATH|FilePath FileName=\"a&amp;b\"> [FileName=\"a&amp;b\"|FileName|a&amp;b]"}},
        {"declaration",
         "<?xml version=\"1.0\"?>",
         {"<?XML|?xml version=\"1.0\"?> [version=\"1.0\"|version|1.0] [?|?|]"}},
        {"comment", "<!-- saved -->", {"<!--|!-- saved --> [saved||]"}},
        {"empty comment", "<!---->", {"<!----|!----> [||]"}},
        {"comment without a body", "<!-->", {"<!--|!--> [||]"}},
        {"comment keeps inner hyphens", "<!--a - b- -->", {"<!--A|!--a - b- --> [a - b||]"}},
        {"tag name upper-cased in ASCII only", "<é-Tag=1 x>", {"<é-TAG=1|é-Tag=1 x> [x|x|]"}},
        {"stray > splits a text", "<x>a>b<y>", {"<X|x>", "‹a›", "‹b›", "<Y|y>"}},
        {"stray > before anything", ">abc", {"‹abc›"}},
        {"< inside a tag is dropped", "<a<b>", {"<AB|ab>"}},
        {"> inside quotes ends the tag", "<a x=\"b>c\">", {"<A|a x=\"b> [x=\"b|x|b]", "‹c\"›"}},
        {"empty tag", "<>", {"<|>"}},
        {"tag open at the end", "<a x=1", {"<A|a x=1> [x=1|x|1]"}},
        {"unclosed quote runs to the end", "<a x=\"b c>", {"<A|a x=\"b c> [x=\"b c|x|b c]"}},
        {"opening quote at the very end", "<a x=\">", {"<A|a x=\"> [x=\"|x|]"}},
        {"blank after the opening quote", "<a x=\" >", {"<A|a x=\" > [x=\" |x| ]"}},
        {"trailing blanks give no empty parameter", "<a   b   >", {"<A|a   b   > [b|b|]"}},
        {"text starts empty on a blank, ! or control 21",
         "<a> x<b>!y<c>\x15z<d>",
         {"<A|a>", "‹x›", "<B|b>", "‹y›", "<C|c>", "‹z›", "<D|d>"}},
        {"quote is the first character kept", "<a>\"q\"<b>", {"<A|a>", "‹\"q\"›", "<B|b>"}},
        {"controls below 21 start nothing", "<a>\t\x14x<b>", {"<A|a>", "‹x›", "<B|b>"}},
        {"controls inside items are dropped", "<a\tb>x\ty", {"<AB|ab>", "‹xy›"}},
        {"blank after > gives an empty text", "<a> </a>", {"<A|a>", "‹›", "</A|/a>"}},
        {"text at the end", "<a>tail", {"<A|a>", "‹tail›"}},
        {"text items are decoded",
         "<a>Fish &amp; Chips &#65 B</a>",
         {"<A|a>", "‹Fish & Chips AB›", "</A|/a>"}},
        {"a reference split by a tag stays", "<a>&am<b>p;", {"<A|a>", "‹&am›", "<B|b>", "‹p;›"}},
    };
    for (const ParseCase& c : cases) {
        // The case name is streamed into the failure so it shows which rule broke.
        EXPECT_EQ(parseText(QString::fromUtf8(c.text)), utf8List(c.items)) << c.name;
    }
}

TEST(TagParser, FindParamValueMatchesNamesIgnoringAsciiCase) {
    THyperParse parser;
    // The tag carries five parameters: two names differing only in case, a non-ASCII name, an
    // unquoted value and a bare flag.
    parser.Execute(QString::fromUtf8("<X Name=\"first\" NAME=\"second\" é=\"e\" Page=2 Flag>"));
    const THtmlInfo& tag = parser.Item(0);
    struct Case {
        const char* name;
        const char* value;
    };
    // The first matching parameter wins, so NAME finds "first". Matching ignores case for ASCII
    // letters only, so É does not find é. The whole name must match, so "Nam" and "Name " fail. A
    // flag with no = gives an empty value, the same as a missing name or an empty one.
    const Case cases[] = {
        {"Name", "first"}, {"name", "first"}, {"NAME", "first"}, {"page", "2"},
        {"Nam", ""},       {"Name ", ""},     {"É", ""},         {"é", "e"},
        {"Flag", ""},      {"Missing", ""},   {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tag.FindParamValue(QString::fromUtf8(c.name)), QString::fromUtf8(c.value))
            << c.name;
    }
    EXPECT_EQ(parser.Item(0).ParamCount(), 5);
}

// A second Execute adds its items after the existing ones rather than starting over.
TEST(TagParser, ExecuteAppendsToEarlierItems) {
    THyperParse parser;
    parser.Execute("<a>");
    parser.Execute("x<b>");
    EXPECT_EQ(test::describeItems(parser), QStringList({"<A|a>", "‹x›", "<B|b>"}));
}

TEST(TagParser, BadIndexesRaiseTheListError) {
    THyperParse parser;
    parser.Execute("<a x=1>");
    struct Case {
        qsizetype index;
        const char* message;
    };
    // With one item holding one parameter, both -1 and 1 lie outside the range. Item and GetParams
    // raise the same message with the bad index in parentheses.
    for (const Case& c :
         {Case{-1, "List index out of bounds (-1)"}, Case{1, "List index out of bounds (1)"}}) {
        try {
            parser.Item(c.index);
            ADD_FAILURE() << "no error for item " << c.index;
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        try {
            parser.Item(0).GetParams(c.index);
            ADD_FAILURE() << "no error for parameter " << c.index;
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(TagParser, GetParamsReturnsACopy) {
    THyperParse parser;
    parser.Execute("<a x=1>");
    // Changing the returned parameter must leave the stored one untouched.
    THtmlParameter param = parser.Item(0).GetParams(0);
    param.Value = "changed";
    EXPECT_EQ(parser.Item(0).FindParamValue("x"), "1");
}

// Counts calls to the pending-messages hook while the counter exists.
class PendingMessagesCounter {
public:
    PendingMessagesCounter() {
        setPendingMessagesHook([this] { ++calls; });
    }
    // The hook is cleared on destruction so no later call reaches a lambda holding a dangling
    // this.
    ~PendingMessagesCounter() { setPendingMessagesHook(nullptr); }
    int calls = 0;
};

TEST(TagParser, LetsPendingMessagesRunAfterEveryCharacter) {
    PendingMessagesCounter counter;
    THyperParse parser;
    parser.Execute("<a>\nxy");  // read as "<a>", CR LF, "xy", CR LF
    // Three characters of "<a>", two for each CR LF and two for "xy" make 3 + 2 + 2 + 2 = 9 calls,
    // one per character.
    EXPECT_EQ(counter.calls, 9);
}

}  // namespace
}  // namespace corvane
