#include "XmlLimits.h"

#include <QDomDocument>
#include <QFile>

namespace XmlLimits {

namespace {

bool Refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}

// Why reader stopped: a bound's own reason, or the parser's.
QString Reason(const QXmlStreamReader& reader) {
    if (reader.error() == QXmlStreamReader::CustomError)
        return reader.errorString();
    return QStringLiteral("not well-formed XML (line %1: %2)").arg(reader.lineNumber()).arg(reader.errorString());
}

// The bytes from the device's position to its end, refusing more than maxBytes before reading them.
bool ReadBytes(QIODevice& device, QByteArray* bytes, QString* why, qint64 maxBytes) {
    if (!device.isReadable())
        return Refuse(why, QStringLiteral("is not open for reading"));
    if (!device.isSequential() && device.size() - device.pos() > maxBytes)
        return Refuse(why, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    // A special file reports no size; read at most one byte past the limit so that it cannot stream forever.
    QByteArray data;
    while (data.size() <= maxBytes) {
        const QByteArray chunk = device.read(qMin<qint64>(maxBytes + 1 - data.size(), 64 * 1024));
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return Refuse(why, QStringLiteral("cannot be read: %1").arg(file->errorString()));
    *bytes = data;
    return true;
}

// Every pass reads a prefix as part of the name, as the program's readers take names: whether a prefix is
// declared is no business of the bounds (tinyxml2, for one, reads an undeclared "upd:Name" as a plain name).
void TakeNamesWhole(QXmlStreamReader* reader) {
    reader->setNamespaceProcessing(false);
}

// The data of an XML declaration as the DOM's own parser has always given it.
QString DeclarationData(const QXmlStreamReader& reader) {
    QString data = QStringLiteral("version='%1'").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding());
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone='yes'");
    return data;
}

} // namespace

QXmlStreamReader::TokenType ReadNext(QXmlStreamReader& reader, int* depth, int maxDepth) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
        // Reported once the reader has decoded the declaration, before any entity of it is used.
        reader.raiseError(QStringLiteral("holds a document type declaration"));
        break;
    case QXmlStreamReader::StartElement:
        if (++*depth > maxDepth)
            reader.raiseError(QStringLiteral("nested deeper than %1 elements").arg(maxDepth));
        break;
    case QXmlStreamReader::EndElement:
        --*depth;
        break;
    default:
        break;
    }
    return reader.tokenType();
}

bool Check(const QByteArray& bytes, QString* why, int maxDepth, qint64 maxBytes) {
    if (bytes.size() > maxBytes)
        return Refuse(why, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    QXmlStreamReader reader(bytes);
    TakeNamesWhole(&reader);
    int depth = 0;
    while (!reader.atEnd())
        ReadNext(reader, &depth, maxDepth);
    if (reader.hasError())
        return Refuse(why, Reason(reader));
    return true;
}

bool ReadDevice(QIODevice& device, QByteArray* bytes, QString* why, int maxDepth, qint64 maxBytes) {
    QByteArray data;
    if (!ReadBytes(device, &data, why, maxBytes) || !Check(data, why, maxDepth, maxBytes))
        return false;
    if (bytes)
        *bytes = data;
    return true;
}

bool ParseDocument(const QByteArray& bytes, QDomDocument* document, QString* why) {
    if (bytes.size() > MaxBytes)
        return Refuse(why, QStringLiteral("larger than %1 bytes").arg(MaxBytes));
    QXmlStreamReader reader(bytes);
    TakeNamesWhole(&reader);
    QDomDocument tree;
    // The element that takes the next node; null while that is the document, which has no node of its own
    // before it makes its first one.
    QDomNode parent;
    const auto append = [&](const QDomNode& node) {
        return (parent.isNull() ? QDomNode(tree) : parent).appendChild(node);
    };
    int depth = 0;
    while (!reader.atEnd()) {
        switch (ReadNext(reader, &depth)) {
        case QXmlStreamReader::StartDocument:
            if (!reader.documentVersion().isEmpty())
                append(tree.createProcessingInstruction(QStringLiteral("xml"), DeclarationData(reader)));
            break;
        case QXmlStreamReader::StartElement: {
            QDomElement element = tree.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            parent = append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            parent = parent.parentNode().isElement() ? parent.parentNode() : QDomNode();
            break;
        case QXmlStreamReader::Characters:
            // Text of white space alone (by QChar::isSpace, as the DOM's own parser measures it) stays out of the
            // tree; a CDATA section always goes in.
            if (reader.isCDATA())
                append(tree.createCDATASection(reader.text().toString()));
            else if (!reader.text().trimmed().isEmpty())
                append(tree.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            append(tree.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction: {
            QString data = reader.processingInstructionData().toString();
            // An instruction without data has empty data, not none.
            if (data.isNull())
                data = QLatin1String("");
            append(tree.createProcessingInstruction(reader.processingInstructionTarget().toString(), data));
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return Refuse(why, Reason(reader));
    *document = tree;
    return true;
}

bool ReadDocument(const QString& path, QDomDocument* document, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(why, QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    return ReadDeviceDocument(file, document, why);
}

bool ReadDeviceDocument(QIODevice& device, QDomDocument* document, QString* why) {
    QByteArray bytes;
    return ReadBytes(device, &bytes, why, MaxBytes) && ParseDocument(bytes, document, why);
}

} // namespace XmlLimits
