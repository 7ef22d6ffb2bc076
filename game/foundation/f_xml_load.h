#pragma once
#include <tinyxml.h>

#include "game/foundation/IFS.h"

// Deepest element nesting a document may have. The parser recurses once per level, so a file
// nested deeper (a broken or hostile download) would exhaust the stack; such a file fails to
// load instead. Configuration documents nest three or four levels.
constexpr int kMaxXmlNesting = 256;

// Reads the whole file through the file system and parses it into the document with the given
// encoding, after turning CR LF and lone CR into LF (the text ends at the first zero byte).
// False, with the document's error set, for an empty file (TinyXML error 13), a missing file or
// a short read (error 2), a file nested deeper than kMaxXmlNesting (error 3) or a parse error.
bool f_xml_load(TiXmlDocument& document, IFS& fileSystem, const char* path,
                TiXmlEncoding encoding);

// The first child of the node that is an element; null for none or a null node.
const TiXmlElement* f_xml_first_element(const TiXmlNode* node);

// The value of the element's first attribute, in document order, whose name is exactly name;
// null for none or a null element.
const char* f_xml_attribute(const TiXmlElement* element, const char* name);
