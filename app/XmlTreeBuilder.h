#pragma once

#include "XmlLimits.h"

#include <QDomDocument>
#include <QHash>
#include <QPair>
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
    // A namespace in scope: its name, shared by every node of it, and its number, the same for every declaration of
    // that name (-1 for none, and for the empty name, which the tree takes for none when it compares).
    struct Namespace {
        QString name;
        int number = -1;
    };

    void StartElement(const BoundedXmlReader& reader);
    void EndElement();
    QDomNode Append(const QDomNode& node);
    // The namespace of a qualified name as the DOM's own parser resolved it: its prefix's declaration in scope, none
    // when the prefix is declared nowhere; without a prefix, an element takes the default namespace, an attribute
    // none.
    Namespace NamespaceOf(const QStringRef& qualifiedName, bool attribute) const;
    // An element or an attribute of the namespace space, named as create (createElementNS() or createAttributeNS())
    // names it.
    template <typename Node>
    Node NewNode(const QStringRef& name, const QString& space,
                 Node (QDomDocument::*create)(const QString&, const QString&));
    // A name as a node keeps it: one string for every node of that name.
    QString Name(const QStringRef& name);
    // Declares prefix ("" for the default namespace) for the element being started.
    void Declare(const QString& prefix, const QString& name);

    XmlLimits::Names m_names;
    QDomDocument m_tree;
    // The element that takes the next node; null while that is the document, which has no node of its own before it
    // makes its first one.
    QDomNode m_parent;
    // Each prefix's namespaces in scope, the innermost last; "" for the default namespace.
    QHash<QString, QVector<Namespace>> m_bound;
    // Every namespace name declared so far, and its number: a long name declared on many elements costs its length
    // once, and two of the same name compare by number.
    QHash<QString, Namespace> m_namespaces;
    // The names met so far, up to kSpellings of them: a file holds a few dozen, each on thousands of nodes.
    static constexpr int kSpellings = 1024;
    QHash<QString, QString> m_spellings;
    // The prefixes each open element declared, the innermost last.
    QVector<QStringList> m_declared;
};
