#pragma once

#include <QByteArray>
#include <QString>

// The node bounds of XmlLimits for a document that tinyxml2 is to parse: tinyxml2 reads the bytes as they stand,
// undecoded, and has a tree of all of it before anything can be counted on it. So the nodes are counted on the
// bytes first, as tinyxml2 lexes them: an element and each of its attributes, a run of text that is not blank, a
// comment, a CDATA section, a declaration or any other "<!" or "<?" markup. Empty when bytes stay within
// XmlLimits::MaxNodes and no element holds more than XmlLimits::MaxAttributes attributes; otherwise the reason.
QString UndecodedXmlFault(const QByteArray& bytes);
