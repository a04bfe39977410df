/*
 * Finds single values in an XML file by streaming it once. OpenChecked reads and checks the whole
 * file through XmlLimits and hands its decoded text to the reader. SetPath fills m_path with the
 * pending entries, and FindPathWhere consumes them as matching start elements go by, leaving the
 * reader on the last one. FindChild and CollectAttributes then scan on inside that element,
 * bounded by its end tag, and ReadValue and ReadAttributeList run that sequence for one file on a
 * QFile of their own.
 */
#include "XmlPathReader.h"

#include "XmlLimits.h"

#include <QFile>

XmlPathReader::XmlPathReader()
    : m_profilePath(QStringLiteral(":/Tavik/Resources/Profile/Profile.xml")),
      m_codecSpecPath(QStringLiteral(":/Tavik/Resources/Profile/CodecSpec.xml")),
      m_codecPath(QStringLiteral(":/Tavik/Resources/Profile/Codec.xml")) {}

XmlPathReader::~XmlPathReader() {
    // A caller may still have set a device of its own, usually a QFile on its stack: drop it first.
    clear();
}

// "Queue/Task" gives two entries; "/" or an empty path gives none, and false.
bool XmlPathReader::SetPath(const QString& path) {
    m_path = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !m_path.isEmpty();
}

bool XmlPathReader::FindPath(const QString& endName) {
    return FindPathWhere(endName,
                         [this](const QString& entry) { return name().compare(entry, Qt::CaseInsensitive) == 0; });
}

bool XmlPathReader::FindPathWhere(const QString& endName, const std::function<bool(const QString&)>& matches) {
    while (!atEnd()) {
        readNext();
        if (isEndElement() && name() == endName)
            return false;
        if (!isStartElement() || m_path.isEmpty() || !matches(m_path.first()))
            continue;
        // The entry is taken before recursing so that the inner call looks for the next one,
        // bounded by the end tag of the element just matched. With Queue/Task, a <Queue> that has
        // no <Task> before </Queue> puts Queue back, and the scan goes on after it to a later
        // <Queue>.
        const QString entry = m_path.takeFirst();
        if (m_path.isEmpty())
            return true;
        if (FindPathWhere(name().toString(), matches))
            return true;
        // The rest of the path is not inside this element; a later element may still match the entry.
        m_path.prepend(entry);
    }
    return false;
}

bool XmlPathReader::FindChild(const QString& endName, const QString& childName) {
    if (endName.isEmpty() || childName.isEmpty())
        return false;
    while (!atEnd()) {
        readNext();
        // Matches at any depth below the start, not only a direct child; endName, unlike
        // childName, is compared with its case.
        if (isStartElement() && name().compare(childName, Qt::CaseInsensitive) == 0)
            return true;
        if (isEndElement() && name() == endName)
            return false;
    }
    return false;
}

bool XmlPathReader::FindElementByAttribute(const QString& endName, const QString& value, const QString& attributeName) {
    if (value.isEmpty() || endName.isEmpty())
        return false;
    while (!atEnd()) {
        readNext();
        // A missing attribute reads as empty and value was checked non-empty, so an element
        // without the attribute never matches.
        if (isStartElement() && attributes().value(attributeName).compare(value, Qt::CaseInsensitive) == 0)
            return true;
        if (isEndElement() && name() == endName)
            return false;
    }
    return false;
}

QStringList XmlPathReader::CollectAttributes(const QString& endName, const QString& attributeName,
                                             const QString& filter) {
    QStringList values;
    QString entryTag;
    while (!atEnd()) {
        readNext();
        if (isEndElement() && name() == endName)
            break;
        // The entry tag is the first name met after the reader's position, from a start or an end
        // element. Standing on <Queue>, whitespace has no name and <Task> sets it, so only Task
        // elements give values.
        if (entryTag.isEmpty() && !name().isEmpty())
            entryTag = name().toString();
        if (!isStartElement() || name() != entryTag)
            continue;
        const QString value = attributes().value(attributeName).toString();
        if (!value.isEmpty() && (filter.isEmpty() || value.contains(filter, Qt::CaseInsensitive)))
            values.append(value);
    }
    return values;
}

QString XmlPathReader::ReadText(const QString& file, const QString& path, const QString& key) {
    return ReadValue(file, path, key, Take::Text);
}

QString XmlPathReader::ReadAttribute(const QString& file, const QString& path, const QString& key) {
    return ReadValue(file, path, key, Take::Attribute);
}

bool XmlPathReader::OpenChecked(QFile& device) {
    if (!device.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Checked whole before the first value is taken: a damaged file must not give the values before its
    // damage, which the next write would throw away with the rest.
    // Read as the check read it: the text it decoded, which the reader takes as it stands.
    QString text;
    if (!XmlLimits::ReadDevice(device, &text)) {
        device.close();
        return false;
    }
    // Drops any earlier input and state, so the reader starts at the beginning of this file's
    // text.
    clear();
    addData(text);
    return true;
}

bool XmlPathReader::OpenPath(QFile& device, const QString& path) {
    // An empty end name matches no end element, so the path is searched through the whole
    // document.
    return SetPath(path) && OpenChecked(device) && FindPath(QString());
}

QString XmlPathReader::ReadValue(const QString& file, const QString& path, const QString& key, Take take) {
    QFile device(file);
    QString value;
    // The element at path bounds the search for key by its own end tag.
    if (OpenPath(device, path) && FindChild(name().toString(), key)) {
        value = take == Take::Text ? readElementText(QXmlStreamReader::ErrorOnUnexpectedElement)
                                   : attributes().value(QStringLiteral("Value")).toString();
    }
    setDevice(nullptr);
    return value;
}

QStringList XmlPathReader::ReadAttributeList(const QString& file, const QString& path, const QString& attributeName,
                                             const QString& filter) {
    QFile device(file);
    QStringList values;
    if (OpenPath(device, path))
        values = CollectAttributes(name().toString(), attributeName, filter);
    setDevice(nullptr);
    return values;
}
