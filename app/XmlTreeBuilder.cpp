#include "XmlTreeBuilder.h"

#include "BoundedXmlReader.h"

namespace {

const QString kXmlns = QStringLiteral("xmlns");

// The data of an XML declaration as the DOM's own parser has always given it.
QString DeclarationData(const QXmlStreamReader& reader) {
    QString data = QStringLiteral("version='%1'").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding());
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone='yes'");
    return data;
}

// The characters of a token, in a string of their own. QStringRef::toString() hands out the reader's whole buffer
// where the token fills it, as text between two tags does: kept by a node, it holds the buffer's room for a
// quarter of a kilobyte or more, and the reader makes itself a new one for the next token.
QString Own(const QStringRef& token) {
    return token.isNull() ? QString() : QString(token.unicode(), token.size());
}

// The prefix an attribute declares ("" for the default namespace), or a null string when it declares none.
QString DeclaredPrefix(const QString& qualifiedName) {
    if (qualifiedName == kXmlns)
        return QLatin1String("");
    if (qualifiedName.startsWith(kXmlns + QLatin1Char(':')))
        return qualifiedName.mid(kXmlns.size() + 1);
    return QString();
}

} // namespace

XmlTreeBuilder::XmlTreeBuilder(XmlLimits::Names names) : m_names(names) {
    Declare(QStringLiteral("xml"), QStringLiteral("http://www.w3.org/XML/1998/namespace"));
}

void XmlTreeBuilder::Add(const BoundedXmlReader& reader) {
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
        if (!reader.documentVersion().isEmpty())
            Append(m_tree.createProcessingInstruction(QStringLiteral("xml"), DeclarationData(reader)));
        break;
    case QXmlStreamReader::StartElement:
        StartElement(reader);
        break;
    case QXmlStreamReader::EndElement:
        EndElement();
        break;
    case QXmlStreamReader::Characters:
        if (!reader.MakesTextNode())
            break;
        if (reader.isCDATA())
            Append(m_tree.createCDATASection(Own(reader.text())));
        else
            Append(m_tree.createTextNode(Own(reader.text())));
        break;
    case QXmlStreamReader::Comment:
        Append(m_tree.createComment(Own(reader.text())));
        break;
    case QXmlStreamReader::ProcessingInstruction: {
        QString data = Own(reader.processingInstructionData());
        // An instruction without data has empty data, not none.
        if (data.isNull())
            data = QLatin1String("");
        Append(m_tree.createProcessingInstruction(Own(reader.processingInstructionTarget()), data));
        break;
    }
    default:
        break;
    }
}

void XmlTreeBuilder::StartElement(const BoundedXmlReader& reader) {
    if (m_names == XmlLimits::Names::Whole) {
        QDomElement element = m_tree.createElement(Name(reader.qualifiedName()));
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            element.setAttribute(Name(attribute.qualifiedName()), Own(attribute.value()));
        m_parent = Append(element);
        return;
    }
    // The element's own declarations hold for its name and its attributes already.
    QStringList declared;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QString prefix = DeclaredPrefix(Own(attribute.qualifiedName()));
        if (prefix.isNull())
            continue;
        Declare(prefix, Own(attribute.value()));
        declared << prefix;
    }
    m_declared.append(declared);
    QDomElement element = NewNode(reader.qualifiedName(), NamespaceOf(reader.qualifiedName(), false).name,
                                  &QDomDocument::createElementNS);
    // The attributes as QDomElement::setAttributeNS() sets them, but for its search of the attributes set before:
    // by their namespace's number and local name, where it compares every earlier attribute's namespace name,
    // which may be megabytes long. An attribute with a prefix is found again by a later one of the same namespace
    // and local name (one with no prefix too), which then sets its value and prefix; an attribute without one is
    // never found.
    QHash<QPair<int, QString>, QDomAttr> prefixed;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QStringRef name = attribute.qualifiedName();
        if (!DeclaredPrefix(Own(name)).isNull())
            continue;
        const int colon = name.indexOf(QLatin1Char(':'));
        const Namespace space = NamespaceOf(name, true);
        const QPair<int, QString> key(space.number, Name(name.mid(colon + 1)));
        const auto found = prefixed.constFind(key);
        if (found != prefixed.constEnd()) {
            QDomAttr earlier = found.value();
            earlier.setNodeValue(Own(attribute.value()));
            earlier.setPrefix(colon < 0 ? QString(QLatin1String("")) : Name(name.left(colon)));
            continue;
        }
        QDomAttr node = NewNode(name, space.name, &QDomDocument::createAttributeNS);
        node.setNodeValue(Own(attribute.value()));
        element.setAttributeNode(node);
        if (colon >= 0)
            prefixed.insert(key, node);
    }
    m_parent = Append(element);
}

// QDomDocument::createElementNS() and createAttributeNS() split a prefixed name into two strings of their own for
// every node; made of its local name and given its prefix after, a node shares both with every other that spells
// them alike. A prefix declared nowhere stays part of the name.
template <typename Node>
Node XmlTreeBuilder::NewNode(const QStringRef& name, const QString& space,
                             Node (QDomDocument::*create)(const QString&, const QString&)) {
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0 || space.isNull())
        return (m_tree.*create)(space, Name(name));
    Node node = (m_tree.*create)(space, Name(name.mid(colon + 1)));
    node.setPrefix(Name(name.left(colon)));
    return node;
}

void XmlTreeBuilder::EndElement() {
    m_parent = m_parent.parentNode().isElement() ? m_parent.parentNode() : QDomNode();
    if (m_names == XmlLimits::Names::Whole || m_declared.isEmpty())
        return;
    for (const QString& prefix : m_declared.takeLast()) {
        QVector<Namespace>& namespaces = m_bound[prefix];
        namespaces.removeLast();
        if (namespaces.isEmpty())
            m_bound.remove(prefix);
    }
}

QDomNode XmlTreeBuilder::Append(const QDomNode& node) {
    return (m_parent.isNull() ? QDomNode(m_tree) : m_parent).appendChild(node);
}

QString XmlTreeBuilder::Name(const QStringRef& name) {
    // Looked up without a copy: the key only points at the reader's characters.
    const auto known = m_spellings.constFind(QString::fromRawData(name.unicode(), name.size()));
    if (known != m_spellings.constEnd())
        return known.value();
    const QString own = Own(name);
    if (m_spellings.size() < kSpellings)
        m_spellings.insert(own, own);
    return own;
}

XmlTreeBuilder::Namespace XmlTreeBuilder::NamespaceOf(const QStringRef& qualifiedName, bool attribute) const {
    const int colon = qualifiedName.indexOf(QLatin1Char(':'));
    if (colon < 0 && attribute)
        return Namespace();
    const QStringRef prefix = qualifiedName.left(qMax(colon, 0));
    const auto bound = m_bound.constFind(QString::fromRawData(prefix.unicode(), prefix.size()));
    return bound == m_bound.constEnd() ? Namespace() : bound->last();
}

void XmlTreeBuilder::Declare(const QString& prefix, const QString& name) {
    auto known = m_namespaces.find(name);
    if (known == m_namespaces.end()) {
        Namespace space;
        space.name = name;
        space.number = name.isEmpty() ? -1 : m_namespaces.size();
        known = m_namespaces.insert(name, space);
    }
    m_bound[prefix].append(known.value());
}
