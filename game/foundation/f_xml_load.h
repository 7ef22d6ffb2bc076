#pragma once
#include <tinyxml.h>

#include <cstdint>

#include "game/foundation/IFS.h"

// Deepest element nesting a document may have. The parser recurses once per level, so a file
// nested deeper (a broken or hostile download) would exhaust the stack; such a file fails to
// load instead. Configuration documents nest three or four levels.
constexpr int kMaxXmlNesting = 256;
// Most attributes one element may have, and the most pairs of attributes of one element the
// parser may compare over the whole file: it checks each attribute against all earlier ones of
// its element, so a row of 40,000 attributes stalled a load for 18 s, and a largest file of rows
// of hundreds of attributes for nearly as long. Table rows carry a few dozen (10,000 rows of 100
// attributes make 50 million pairs, compared in well under a second).
constexpr int kMaxXmlAttributes = 1024;
constexpr uint64_t kMaxXmlAttributePairs = 64u << 20;
// Largest XML file read. The largest tables are a few hundred kilobytes; a larger file is
// broken or hostile and is refused before it is read.
constexpr int64_t kMaxXmlFileBytes = 16 << 20;

// Reads the whole file through the file system and parses it into the document with the given
// encoding, after turning CR LF and lone CR into LF (the text ends at the first zero byte).
// False, with the document's error set, for an empty file (TinyXML error 13), a missing file, a
// short read or a file larger than kMaxXmlFileBytes (error 2), a file nested deeper than
// kMaxXmlNesting or with more attributes than kMaxXmlAttributes or kMaxXmlAttributePairs allow
// (error 3), a
// comment, CDATA section, declaration or other markup left open at the end (error 9), or a
// parse error. The bounds are checked by a pre-scan before the parser sees the text.
bool f_xml_load(TiXmlDocument& document, IFS& fileSystem, const char* path, TiXmlEncoding encoding);

// The first child of the node that is an element; null for none or a null node.
const TiXmlElement* f_xml_first_element(const TiXmlNode* node);

// The value of the element's first attribute, in document order, whose name is exactly name;
// null for none or a null element.
const char* f_xml_attribute(const TiXmlElement* element, const char* name);
