/*
 * Builds a list of firmware packages from a <Components> element, taken either from the file an
 * environment variable names or from the edition data's document. Each Package child needs a
 * non-empty arch, a file name that passes IsSafeFileName and a sha256 of 64 hex digits. Entries
 * that fail any check are logged and dropped; the rest are kept in document order, with the digest
 * lowercased. A missing element or an unreadable file sets the list's error, which Refused logs as
 * critical.
 */
#include "ComponentList.h"

#include "ComponentLog.h"

#include "app/EditionData.h"
#include "app/XmlLimits.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace {

const char kListVariable[] = "MENDRA_COMPONENT_LIST";

} // namespace

bool ComponentList::IsSafeFileName(const QString& file) {
    // The first character cannot be '.', so "." and ".." fail, and no character class allows a
    // path separator.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_+-][A-Za-z0-9._+-]*$"));
    return safe.match(file).hasMatch();
}

ComponentList ComponentList::Refused(const QString& why) {
    ComponentLog::Critical(QStringLiteral("Component list: ") + why);
    ComponentList list;
    list.m_error = why;
    return list;
}

ComponentList ComponentList::FromElement(const QDomElement& components) {
    ComponentList list;
    if (components.isNull() || components.tagName() != QLatin1String("Components")) {
        list.m_error = QStringLiteral("no <Components> element");
        return list;
    }
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{64}$"));
    for (QDomElement element = components.firstChildElement(QStringLiteral("Package")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Package"))) {
        ComponentPackage package;
        package.arch = element.attribute(QStringLiteral("arch")).trimmed();
        package.file = element.attribute(QStringLiteral("file")).trimmed();
        const QString sha256 = element.attribute(QStringLiteral("sha256")).trimmed();
        // A dropped entry sets no error, so a list whose packages all fail still loads, just
        // empty.
        if (package.arch.isEmpty() || !IsSafeFileName(package.file) || !digest.match(sha256).hasMatch()) {
            ComponentLog::Warning(QStringLiteral("Component list: package entry dropped (arch \"%1\", file \"%2\", "
                                                 "sha256 \"%3\")")
                                      .arg(package.arch, package.file, sha256));
            continue;
        }
        package.sha256 = sha256.toLower().toLatin1();
        list.m_packages.append(package);
    }
    return list;
}

ComponentList ComponentList::FromFile(const QString& path) {
    QDomDocument document;
    QString why;
    if (!XmlLimits::ReadDocument(path, &document, &why))
        return Refused(path + QStringLiteral(" ") + why);
    const ComponentList list = FromElement(document.documentElement());
    return list.m_error.isEmpty() ? list : Refused(path + QStringLiteral(": ") + list.m_error);
}

ComponentList ComponentList::Load() {
    // When the variable is set it overrides the edition's list: a file that cannot be read is
    // refused, with no fall back to the edition data.
    const QString path = qEnvironmentVariable(kListVariable);
    if (!path.isEmpty())
        return FromFile(path);
    if (!gAppData)
        return Refused(QStringLiteral("no edition data"));
    const QDomElement components = gAppData->Document.documentElement().firstChildElement(QStringLiteral("Components"));
    const ComponentList list = FromElement(components);
    return list.m_error.isEmpty() ? list : Refused(QStringLiteral("the edition's: ") + list.m_error);
}

// With several entries for one arch, the earliest wins; package may be null when only presence is
// asked.
bool ComponentList::find(const QString& arch, ComponentPackage* package) const {
    for (const ComponentPackage& candidate : m_packages) {
        if (candidate.arch == arch) {
            if (package)
                *package = candidate;
            return true;
        }
    }
    return false;
}
