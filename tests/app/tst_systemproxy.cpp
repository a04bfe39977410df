#include "RunLog.h"
#include "SystemProxy.h"

#include <QtTest>

using Values = QMap<QString, QString>;
Q_DECLARE_METATYPE(QNetworkProxy::ProxyType)

class TestSystemProxy : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fromValues_data();
    void fromValues();
    void fromEnvironment_data();
    void fromEnvironment();
    void logsWhetherSwitchedOn();
};

static const char* const proxyVariables[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};

void TestSystemProxy::init() {
    for (const char* name : proxyVariables)
        qunsetenv(name);
}

void TestSystemProxy::fromValues_data() {
    QTest::addColumn<Values>("values");
    QTest::addColumn<QNetworkProxy::ProxyType>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    const auto http = QNetworkProxy::HttpProxy;
    const auto none = QNetworkProxy::NoProxy;
    QTest::newRow("enabled") << Values{{"ProxyEnable", "1"}, {"HostName", "p.lan"}, {"Port", "3128"}} << http << "p.lan"
                             << 3128;
    QTest::newRow("enabled, no port") << Values{{"ProxyEnable", "1"}, {"HostName", "p.lan"}} << http << "p.lan" << 0;
    QTest::newRow("enabled, port not a number")
        << Values{{"ProxyEnable", "1"}, {"HostName", "p.lan"}, {"Port", "80a"}} << http << "p.lan" << 0;
    QTest::newRow("enabled, port out of range")
        << Values{{"ProxyEnable", "1"}, {"HostName", "p.lan"}, {"Port", "70000"}} << http << "p.lan" << 0;
    QTest::newRow("disabled keeps host and port")
        << Values{{"ProxyEnable", "0"}, {"HostName", "p.lan"}, {"Port", "8080"}} << none << "p.lan" << 8080;
    QTest::newRow("enable missing") << Values{{"HostName", "p.lan"}, {"Port", "8080"}} << none << "p.lan" << 8080;
    QTest::newRow("enable other than 1") << Values{{"ProxyEnable", "true"}, {"HostName", "p.lan"}, {"Port", "8080"}}
                                         << none << "p.lan" << 8080;
    QTest::newRow("enabled, empty host") << Values{{"ProxyEnable", "1"}, {"HostName", ""}, {"Port", "8080"}} << none
                                         << "" << 8080;
    QTest::newRow("enabled, host 0") << Values{{"ProxyEnable", "1"}, {"HostName", "0"}} << none << "0" << 0;
    QTest::newRow("nothing") << Values{} << none << "" << 0;
}

void TestSystemProxy::fromValues() {
    QFETCH(Values, values);
    QFETCH(QNetworkProxy::ProxyType, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    const QNetworkProxy proxy = ProxyFromSystemValues(values);
    QCOMPARE(proxy.type(), type);
    QCOMPARE(proxy.hostName(), host);
    QCOMPARE(int(proxy.port()), port);
    QCOMPARE(proxy.user(), QString());
    QCOMPARE(proxy.password(), QString());
}

void TestSystemProxy::fromEnvironment_data() {
    QTest::addColumn<Values>("variables");
    QTest::addColumn<QNetworkProxy::ProxyType>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    const auto http = QNetworkProxy::HttpProxy;
    const auto none = QNetworkProxy::NoProxy;
    QTest::newRow("none") << Values{} << none << "0" << 0;
    QTest::newRow("http_proxy") << Values{{"http_proxy", "http://p.lan:3128/"}} << http << "p.lan" << 3128;
    QTest::newRow("credentials not used")
        << Values{{"http_proxy", "http://me:secret@p.lan:3128"}} << http << "p.lan" << 3128;
    QTest::newRow("HTTP_PROXY without scheme") << Values{{"HTTP_PROXY", "p.lan:8080"}} << http << "p.lan" << 8080;
    QTest::newRow("lower case first") << Values{{"http_proxy", "a.lan:1"}, {"HTTP_PROXY", "b.lan:2"}} << http << "a.lan"
                                      << 1;
    QTest::newRow("all_proxy") << Values{{"all_proxy", "http://c.lan:3"}} << http << "c.lan" << 3;
    QTest::newRow("socks only") << Values{{"all_proxy", "socks5://s.lan:1080"}} << none << "" << 0;
    QTest::newRow("socks and http") << Values{{"all_proxy", "socks5://s.lan:1080"}, {"ALL_PROXY", "h.lan:81"}} << http
                                    << "h.lan" << 81;
    QTest::newRow("no host") << Values{{"http_proxy", "http://:3128"}} << none << "" << 3128;
    QTest::newRow("IPv6") << Values{{"http_proxy", "http://[fd00::1]:3128"}} << http << "fd00::1" << 3128;
}

void TestSystemProxy::fromEnvironment() {
    QFETCH(Values, variables);
    QFETCH(QNetworkProxy::ProxyType, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        qputenv(qPrintable(it.key()), it.value().toUtf8());
    const QNetworkProxy proxy = GetSystemProxy();
    QCOMPARE(proxy.type(), type);
    QCOMPARE(proxy.hostName(), host);
    QCOMPARE(int(proxy.port()), port);
}

void TestSystemProxy::logsWhetherSwitchedOn() {
    QTemporaryDir dataDir;
    QVERIFY(dataDir.isValid());
    QVERIFY(OpenRunLog(dataDir.path(), "1.0.0", "Linux"));
    qputenv("http_proxy", "p.lan:3128");
    GetSystemProxy();
    qunsetenv("http_proxy");
    GetSystemProxy();
    CloseRunLog();

    QFile log(RunLogPath(dataDir.path()));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // the start-up line first
    QVERIFY2(lines.at(1).startsWith("[Info]tempProxyEnable : 1"), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith("[Info]tempProxyEnable : 0"), qPrintable(lines.at(2)));
}

QTEST_GUILESS_MAIN(TestSystemProxy)
#include "tst_systemproxy.moc"
