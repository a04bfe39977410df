#pragma once

// Update rules of the shapes the server writes, as large as the download takes them, with the patch for the
// program the tests run ("Tavik Mendra" 1.0.0.1 on linux) among them: for the tests of what reading them costs.

#include "app/XmlLimits.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QVector>

namespace RealRules {

enum class Shape {
    // Patches of 107 file rules (a path, an MD5, an address) for three platforms, four products and as many
    // versions as fit.
    Platforms,
    // One patch of as many of the shortest file rules as fit, some 94 bytes each.
    Shortest,
    // The same with every name in the server's namespace.
    ShortestNamespaced,
};

inline QByteArray Filled(Shape shape) {
    const QByteArray p = shape == Shape::ShortestNamespaced ? "u:" : "";
    const QByteArray ours = "<" + p + "Tavik><" + p + "Patch product=\"Tavik Mendra\" version=\"1.0.0.1\"><" + p +
                            "File " + p + "path=\"%APPPATH%/Missing.dat\" " + p + "version=\"2\" " + p +
                            "url=\"http://files/m\"/></" + p + "Patch></" + p + "Tavik>";
    const QByteArray open = p.isEmpty() ? "<update>" : "<u:update xmlns:u=\"urn:tavik:update\">";
    const QByteArray close = "</" + p + "update>\n";
    int file = 0;
    const auto rule = [&](const QByteArray& folder, const QByteArray& server) {
        const QByteArray name = folder + "f" + QByteArray::number(++file) + ".so";
        return "<" + p + "File " + p + "path=\"%APPPATH%/" + name + "\" " + p + "MD5=\"" +
               QCryptographicHash::hash(name, QCryptographicHash::Md5).toHex() + "\" " + p + "url=\"" + server + name +
               "\"/>\n";
    };
    QByteArray rules = open;
    if (shape != Shape::Platforms) {
        rules +=
            "<" + p + "linux>" + ours + "<" + p + "Tavik><" + p + "Patch product=\"Tavik Mendra\" version=\"0.9\">\n";
        const QByteArray tail = "</" + p + "Patch></" + p + "Tavik></" + p + "linux>" + close;
        for (QByteArray next = rule("", "http://s/"); rules.size() + next.size() + tail.size() <= XmlLimits::MaxBytes;
             next = rule("", "http://s/"))
            rules += next;
        return rules + tail;
    }
    // Each platform's products in turn get one more version, as long as it fits.
    const QList<QByteArray> platforms{"windows", "mac", "linux"};
    QVector<QByteArray> patches(platforms.size() * 4);
    int size = open.size() + ours.size() + close.size() + 64 * patches.size();
    for (int version = 0;; ++version) {
        for (QByteArray& written : patches) {
            QByteArray patch = "<Patch product=\"Product " + QByteArray::number(int(&written - patches.data())) +
                               "\" version=\"1." + QByteArray::number(version) + "\">\n";
            for (int i = 0; i < 107; ++i)
                patch += rule("module" + QByteArray::number(i) + "/", "https://update.tavik.example/files/");
            patch += "</Patch>\n";
            if (size + patch.size() > XmlLimits::MaxBytes) {
                for (int at = 0; at < platforms.size(); ++at) {
                    rules += "<" + platforms[at] + ">" + (platforms[at] == "linux" ? ours : QByteArray());
                    for (int product = 0; product < 4; ++product)
                        rules += "<Tavik>" + patches[at * 4 + product] + "</Tavik>";
                    rules += "</" + platforms[at] + ">";
                }
                return rules + close;
            }
            written += patch;
            size += patch.size();
        }
    }
}

} // namespace RealRules
