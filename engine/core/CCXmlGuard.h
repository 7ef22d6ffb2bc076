#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct _xmlDoc;

// The one way in for every XML text the engine and the game read, whichever parser reads it:
// the text is bounded in size, pre-scanned (CCXmlPreScan) for nesting and attributes past what
// the parsers survive, and refused when it declares a document type with an internal subset,
// since no file of ours declares entities and one that does can expand a few kilobytes into
// gigabytes. No DTD is ever loaded and no entity expanded. Every refusal is logged with the
// name it was given.
class CCXmlGuard {
public:
    // Deepest element nesting a document may have. TinyXML recurses once per level, so a file
    // nested deeper (a broken or hostile download) would exhaust the stack. Our documents nest
    // a few levels.
    static constexpr int kMaxNesting = 256;
    // Most attributes one element may have, and the most pairs of attributes of one element the
    // parsers may compare over the whole text: each attribute is checked against all earlier
    // ones of its element, so a row of 40,000 attributes stalled a load for seconds. Table rows
    // carry a few dozen (10,000 rows of 100 attributes make 50 million pairs, compared in well
    // under a second).
    static constexpr int kMaxAttributes = 1024;
    static constexpr uint64_t kMaxAttributePairs = 64u << 20;
    // Largest XML text read. The largest tables are a few hundred kilobytes; a larger file is
    // broken or hostile and is refused before it is read.
    static constexpr int64_t kMaxTextBytes = 16 << 20;

    // Parses the bytes into the document with TinyXML, after turning CR LF and lone CR into LF
    // (the text ends at the first zero byte). False, with the document's error set, for more
    // than kMaxTextBytes (TinyXML error 2), a text past the nesting or attribute bounds or with
    // an internal subset (error 3), markup left open at the end (error 9), or a parse error.
    static bool parse(TiXmlDocument& document, const char* name, const char* bytes, size_t length,
                      TiXmlEncoding encoding);

    // Reads the bytes with libxml2, never over the network, in the given encoding (null: as
    // the text declares). Null for a refused text, or one that is not well-formed unless
    // `recover` keeps what could be read; `wellFormed` (when given) tells which. Recovering, a
    // text with an internal subset is read on without it: nothing it declares is kept, and the
    // document is not well-formed. The caller frees the document with xmlFreeDoc.
    static _xmlDoc* read(const char* name, const char* bytes, size_t length, const char* encoding,
                         bool recover, bool* wellFormed = nullptr);

    // read() of the whole file at the path; null, logged, when it cannot be read or holds more
    // than kMaxTextBytes.
    static _xmlDoc* readFile(const std::string& path, const char* encoding, bool recover,
                             bool* wellFormed = nullptr);
};
