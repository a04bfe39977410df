#pragma once

#include <QByteArray>
#include <QString>

// The bounds on a document that tinyxml2 is to parse, the update server's reply: a handful of elements and release
// notes that may fill the size limit. tinyxml2 reads the bytes as they stand, undecoded, and has a tree of all of it
// before anything can be counted on it, so the bytes are looked over first, token by token as tinyxml2 lexes them:
// - the nodes are counted: an element and each of its attributes, a run of text that is not blank, a comment, a
//   CDATA section, a declaration or any other "<!" or "<?" markup;
// - an end tag holds its name and nothing else: tinyxml2 reads attributes in an end tag too, comparing each with
//   every earlier one, and takes "</a/>" for an empty element, though XML allows neither;
// - every "&#" in a text begins a character reference closed by ";": at one that is not, tinyxml2 looks for the ";"
//   up to the end of the text, so that a text of them is decoded in time that grows with its square. That holds for
//   the text of every element, as tinyxml2 decodes whichever one is asked for; comments and CDATA sections are never
//   decoded, nor are attribute values, which tinyxml2 decodes only when asked and the reply's reader never asks for.
//   A "&" that begins no reference ("?a=1&b=2" in a link) is read as it stands.
namespace UndecodedXmlLimits {

// Measured on tinyxml2, the costliest document within these bounds and the size limit (48 elements of 1024
// attributes whose long names differ only at their ends) is read in about 0.2 s and 12 MB.
constexpr int MaxNodes = 50000;
constexpr int MaxAttributes = 1024;

// The reasons, as the run log words them.
QString TooManyNodes();
QString TooManyAttributes();
QString MalformedEndTag();
QString MalformedReference();

} // namespace UndecodedXmlLimits

// Empty when bytes stay within the bounds above; otherwise the reason.
QString UndecodedXmlFault(const QByteArray& bytes);
