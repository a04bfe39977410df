#include "ProxySettings.h"

#include <QtTest>

class TestProxySettings : public QObject {
    Q_OBJECT
private slots:
    void parseProxyServer_data();
    void parseProxyServer();
    void fromEnvironment_data();
    void fromEnvironment();
    void readSystemProxy_data();
    void readSystemProxy();
};

void TestProxySettings::parseProxyServer_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");

    QTest::newRow("address") << "proxy.lan:3128"
                             << "proxy.lan"
                             << "3128";
    QTest::newRow("host alone") << "proxy.lan"
                                << "proxy.lan"
                                << "";
    QTest::newRow("missing value reads as 0") << "0"
                                              << "0"
                                              << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("only separators") << ";;"
                                     << ""
                                     << "";
    QTest::newRow("two per-protocol entries: first") << "http=a.lan:80;https=b.lan:443"
                                                     << "a.lan"
                                                     << "80";
    QTest::newRow("leading empty entry") << ";http=a.lan:80"
                                         << "a.lan"
                                         << "80";
    QTest::newRow("socks entry skipped") << "socks=s.lan:1080;http=a.lan:80"
                                         << "a.lan"
                                         << "80";
    QTest::newRow("socks entry alone") << "socks=s.lan:1080"
                                       << ""
                                       << "";
    QTest::newRow("socks in capitals") << "SOCKS=s.lan:1080"
                                       << ""
                                       << "";
    QTest::newRow("entry without address") << "http="
                                           << ""
                                           << "";
    QTest::newRow("empty host keeps port apart") << ":8080"
                                                 << ""
                                                 << "8080";
    QTest::newRow("bracketed IPv6") << "[::1]:8080"
                                    << "::1"
                                    << "8080";
    QTest::newRow("bracketed IPv6 without port") << "http=[fe80::2]"
                                                 << "fe80::2"
                                                 << "";
    QTest::newRow("unclosed bracket") << "[::1:8080"
                                      << ""
                                      << "";
    QTest::newRow("blanks around") << " http = a.lan:81 "
                                   << "a.lan"
                                   << "81";
}

void TestProxySettings::parseProxyServer() {
    QFETCH(QString, server);
    QFETCH(QString, host);
    QFETCH(QString, port);
    const platform::ProxyAddress address = platform::parseProxyServer(server);
    QCOMPARE(address.host, host);
    QCOMPARE(address.port, port);
}

using Variables = QMap<QString, QString>;

static QProcessEnvironment environment(const Variables& variables) {
    QProcessEnvironment env;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

void TestProxySettings::fromEnvironment_data() {
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("server");

    QTest::newRow("none") << Variables{} << "";
    QTest::newRow("empty value") << Variables{{"http_proxy", "  "}} << "";
    QTest::newRow("URL with port") << Variables{{"http_proxy", "http://proxy.lan:3128/"}} << "http=proxy.lan:3128";
    QTest::newRow("URL with credentials")
        << Variables{{"http_proxy", "http://user:p%40ss@proxy.lan:3128"}} << "http=proxy.lan:3128";
    QTest::newRow("no scheme") << Variables{{"HTTP_PROXY", "proxy.lan:8080"}} << "http=proxy.lan:8080";
    QTest::newRow("http default port") << Variables{{"http_proxy", "http://proxy.lan"}} << "http=proxy.lan:80";
    QTest::newRow("https default port") << Variables{{"http_proxy", "https://proxy.lan"}} << "http=proxy.lan:443";
    QTest::newRow("socks default port") << Variables{{"all_proxy", "socks5h://s.lan"}} << "socks=s.lan:1080";
    QTest::newRow("IPv6 host") << Variables{{"http_proxy", "http://[::1]:3128"}} << "http=[::1]:3128";
    QTest::newRow("all in order") << Variables{{"ALL_PROXY", "d.lan:4"},
                                               {"all_proxy", "socks://c.lan:3"},
                                               {"HTTP_PROXY", "b.lan:2"},
                                               {"http_proxy", "a.lan:1"}}
                                  << "http=a.lan:1;http=b.lan:2;socks=c.lan:3;http=d.lan:4";
    QTest::newRow("unrelated variables ignored") << Variables{{"https_proxy", "x.lan:1"}, {"no_proxy", "lan"}} << "";
}

void TestProxySettings::fromEnvironment() {
    QFETCH(Variables, variables);
    QFETCH(QString, server);
    QCOMPARE(platform::proxyServerFromEnvironment(environment(variables)), server);
}

void TestProxySettings::readSystemProxy_data() {
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("enable");

    QTest::newRow("no variable") << Variables{} << "0"
                                 << ""
                                 << "0";
    QTest::newRow("http proxy") << Variables{{"http_proxy", "http://proxy.lan:3128"}} << "proxy.lan"
                                << "3128"
                                << "1";
    QTest::newRow("socks only") << Variables{{"all_proxy", "socks5://s.lan:1080"}} << ""
                                << ""
                                << "1";
    QTest::newRow("socks before http") << Variables{{"all_proxy", "socks5://s.lan:1080"}, {"HTTP_PROXY", "h.lan:81"}}
                                       << "h.lan"
                                       << "81"
                                       << "1";
    QTest::newRow("no host") << Variables{{"http_proxy", "http://:3128"}} << ""
                             << "3128"
                             << "1";
}

void TestProxySettings::readSystemProxy() {
    QFETCH(Variables, variables);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, enable);
    const QMap<QString, QString> values = platform::readSystemProxy(environment(variables));
    QCOMPARE(values.value("HostName"), host);
    QCOMPARE(values.value("Port"), port);
    QCOMPARE(values.value("ProxyEnable"), enable);
    QCOMPARE(values.size(), 3);
}

QTEST_GUILESS_MAIN(TestProxySettings)
#include "tst_proxysettings.moc"
