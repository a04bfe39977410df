#pragma once

#include "XmlLimits.h"

#include <QDomDocument>
#include <QHash>
#include <QStringList>
#include <QVector>

class BoundedXmlReader;

// Builds the DOM tree of a document from the tokens of one pass, so that the tree is made of the very tokens the
// pass holds to the bounds. The tree is the one QDomDocument::setContent(bytes, names == Names::Namespaced) gives a
// sound document: text of white space alone left out, the XML declaration an instruction of its own.
class XmlTreeBuilder {
public:
    explicit XmlTreeBuilder(XmlLimits::Names names);

    // Adds whatever the reader's current token makes to the tree.
    void Add(const BoundedXmlReader& reader);

    QDomDocument Document() const { return m_tree; }

private:
    void StartElement(const BoundedXmlReader& reader);
    void EndElement();
    QDomNode Append(const QDomNode& node);
    // The namespace of a qualified name as the DOM's own parser resolved it: its prefix's declaration in scope, null
    // when the prefix is declared nowhere; without a prefix, an element takes the default namespace, an attribute
    // none.
    QString NamespaceOf(const QString& qualifiedName, bool attribute) const;

    XmlLimits::Names m_names;
    QDomDocument m_tree;
    // The element that takes the next node; null while that is the document, which has no node of its own before it
    // makes its first one.
    QDomNode m_parent;
    // Each prefix's namespaces in scope, the innermost last; "" for the default namespace. Every element of a
    // namespace shares the one string of its declaration: a long name declared once costs its length once.
    QHash<QString, QVector<QString>> m_bound;
    // The prefixes each open element declared, the innermost last.
    QVector<QStringList> m_declared;
};
