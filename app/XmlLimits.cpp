/*
 * Holds XML input to the bounds in two steps: bytes are read with a cap (ReadBytes), then streamed
 * through one BoundedXmlReader. The stream either only has to reach its end without error
 * (CheckDecoded, behind Check and ReadDevice), or hands each token to an XmlTreeBuilder
 * (ParseDocument). ReadDocument opens a file and goes through ReadDeviceDocument, which is
 * ReadBytes followed by ParseDocument. Every refusal goes through Refuse, so a caller that passes
 * no why still gets false.
 */
#include "XmlLimits.h"

#include "BoundedXmlReader.h"
#include "DecodedXml.h"
#include "XmlTreeBuilder.h"

#include <QFile>

namespace XmlLimits {

namespace {

bool Refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}

QString TooLarge(qint64 maxBytes) {
    return QStringLiteral("larger than %1 bytes").arg(maxBytes);
}

// The bytes from the device's position to its end, refusing more than maxBytes before reading them.
bool ReadBytes(QIODevice& device, QByteArray* bytes, QString* why, qint64 maxBytes) {
    if (!device.isReadable())
        return Refuse(why, QStringLiteral("is not open for reading"));
    // A seekable device is refused on its remaining size alone, before a byte is read; a
    // sequential one is left to the capped loop below.
    if (!device.isSequential() && device.size() - device.pos() > maxBytes)
        return Refuse(why, TooLarge(maxBytes));
    // A special file reports no size; read at most one byte past the limit so that it cannot stream forever.
    QByteArray data;
    // Stops once data holds maxBytes + 1 bytes or a read yields nothing. With maxBytes at 4 MiB it
    // reads 64 KiB at a time, and the last read asks only for what reaches 4 MiB + 1, a size the
    // callers then refuse.
    while (data.size() <= maxBytes) {
        const QByteArray chunk = device.read(qMin<qint64>(maxBytes + 1 - data.size(), 64 * 1024));
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    // Only a file device is asked for an error; any other device that stops early is taken as
    // having ended.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return Refuse(why, QStringLiteral("cannot be read: %1").arg(file->errorString()));
    *bytes = data;
    return true;
}

// Check() of a document decoded already.
bool CheckDecoded(const DecodedXml& decoded, QString* why, int maxDepth) {
    BoundedXmlReader reader(decoded, maxDepth);
    while (!reader.atEnd())
        reader.ReadNext();
    if (reader.hasError())
        return Refuse(why, reader.Reason());
    return true;
}

} // namespace

QString TooManyNodes() {
    return QStringLiteral("holds more than %1 nodes").arg(MaxNodes);
}

QString TooManyAttributes() {
    return QStringLiteral("holds an element with more than %1 attributes").arg(MaxAttributes);
}

bool Check(const QByteArray& bytes, QString* why, int maxDepth, qint64 maxBytes) {
    if (bytes.size() > maxBytes)
        return Refuse(why, TooLarge(maxBytes));
    return CheckDecoded(DecodedXml(bytes), why, maxDepth);
}

bool ReadDevice(QIODevice& device, QString* text, QString* why, int maxDepth, qint64 maxBytes) {
    QByteArray bytes;
    if (!ReadBytes(device, &bytes, why, maxBytes))
        return false;
    if (bytes.size() > maxBytes)
        return Refuse(why, TooLarge(maxBytes));
    const DecodedXml decoded(bytes);
    if (!CheckDecoded(decoded, why, maxDepth))
        return false;
    if (text)
        *text = decoded.Text();
    return true;
}

bool ParseDocument(const QByteArray& bytes, QDomDocument* document, QString* why, Names names) {
    if (bytes.size() > MaxBytes)
        return Refuse(why, TooLarge(MaxBytes));
    BoundedXmlReader reader(bytes);
    XmlTreeBuilder tree(names);
    while (!reader.atEnd()) {
        reader.ReadNext();
        tree.Add(reader);
    }
    if (reader.hasError())
        return Refuse(why, reader.Reason());
    *document = tree.Document();
    return true;
}

bool ReadDocument(const QString& path, QDomDocument* document, QString* why, Names names) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(why, QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    return ReadDeviceDocument(file, document, why, names);
}

bool ReadDeviceDocument(QIODevice& device, QDomDocument* document, QString* why, Names names) {
    QByteArray bytes;
    return ReadBytes(device, &bytes, why, MaxBytes) && ParseDocument(bytes, document, why, names);
}

} // namespace XmlLimits
