#pragma once

#include <QDomDocument>

class BoundedXmlReader;

// Builds the DOM tree of a document from the tokens of one pass, so that the tree is made of the very tokens the
// pass holds to the bounds. The tree is the one QDomDocument::setContent(bytes, false) gives a file the program
// writes or ships: no namespace processing, text of white space alone left out, the XML declaration an instruction
// of its own.
class XmlTreeBuilder {
public:
    // Adds whatever the reader's current token makes to the tree.
    void Add(const BoundedXmlReader& reader);

    QDomDocument Document() const { return m_tree; }

private:
    void StartElement(const BoundedXmlReader& reader);
    void EndElement();
    QDomNode Append(const QDomNode& node);

    QDomDocument m_tree;
    // The element that takes the next node; null while that is the document, which has no node of its own before it
    // makes its first one.
    QDomNode m_parent;
};
