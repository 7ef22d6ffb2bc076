#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>

// What the pre-scan of an XML text found before the parser may see it.
enum class XmlPreScan {
    Fits,     // the parser may run: nothing below bounds it, or it stops with its own error
    TooDeep,  // an element lies deeper than the nesting limit
    TooManyAttributes,  // an element has more attributes than the limit, or all elements
                        // together more pairs of attributes than the parser may compare
    Unterminated,       // a comment, CDATA section, declaration or other markup never ends
    InternalSubset,     // a document type declaration opens an internal subset ("[")
};

// Walks the text exactly as TinyXML 2.6 will parse it — the same tokens, the same steps over
// UTF-8 sequences and entities, the same place of its first error — without recursing, and
// reports the first bound the parse would cross, or the first document type declaration with an
// internal subset: no reader of ours declares or expands entities. TinyXML recurses once per
// element level and checks every attribute against all earlier ones, so a file past these bounds
// would exhaust the stack or stall the parse; it must never reach the parser. Where the parser
// stops with an error of its own, the walk stops too and answers Fits, leaving the message to the
// parser. maxAttributePairs bounds that check over the whole text: an element of n attributes costs
// n (n - 1) / 2 comparisons.
// The text is the zero-terminated buffer the parser will be given; size counts the bytes that
// may be read, terminator and padding included.
XmlPreScan ccXmlPreScan(const char* text, size_t size, TiXmlEncoding encoding, int maxNesting,
                        int maxAttributes, uint64_t maxAttributePairs);
