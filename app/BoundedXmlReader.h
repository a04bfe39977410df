#pragma once

#include "XmlLimits.h"

#include <QByteArray>
#include <QXmlStreamReader>

class DecodedXml;

// A stream reader over a whole document that holds it to the bounds of XmlLimits.h as it reads. ReadNext() is
// readNext() with the bounds: the first token past one stops the reader with an error of its own
// (QXmlStreamReader::CustomError, the reason as its text) instead of being handed on, so that a pass never uses
// more of a document than the bounds allow. Names are taken whole: a prefix is part of the name, declared or not.
//
// The document is decoded once (DecodedXml), and the reader reads that text: a document whose declaration
// contradicts its bytes stops the reader before its first token.
//
// The reader compares each attribute of an element with every earlier one as the element's tag ends, before it
// hands the element on: the 460 000 attributes that fit in MaxBytes would take it twenty minutes. So before it
// reads anything, the text is looked over for a tag with more than MaxAttributes attributes, and such a document
// is stopped there.
class BoundedXmlReader : public QXmlStreamReader {
public:
    explicit BoundedXmlReader(const QByteArray& bytes, int maxDepth = XmlLimits::MaxDepth);
    // The document decoded already, for a caller that keeps its text.
    explicit BoundedXmlReader(const DecodedXml& decoded, int maxDepth = XmlLimits::MaxDepth);

    TokenType ReadNext();

    // Whether the current Characters token makes a node of the document's tree: a CDATA section does, text of white
    // space alone (by QChar::isSpace, as the DOM's own parser measures it) does not.
    bool MakesTextNode() const;

    // The nodes the tree of the tokens read so far holds: elements, their attributes (namespace declarations
    // among them) with the text node of each one's value, text, CDATA sections, comments and processing
    // instructions, the XML declaration as one.
    int Nodes() const { return m_nodes; }

    // Why the reader stopped: a bound's own reason, or the parser's.
    QString Reason() const;

private:
    // Stops the reader when some element of text, the document the reader reads, holds more than MaxAttributes
    // attributes.
    void LookOverTags(const QString& text);
    void Count(int nodes);

    int m_maxDepth;
    int m_depth = 0;
    int m_nodes = 0;
};
