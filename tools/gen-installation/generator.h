// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generates an MSTS installation of a chosen size from a seed: routes with
// their track files, paths, services, traffic and activities, consists shared
// between services, rolling-stock folders, shared sounds and saved games, with
// a chosen fraction of references left dangling. The same parameters give the
// same bytes: every choice comes from one SplitMix64 stream, consumed in a
// fixed order, and nothing depends on the clock, the locale or the host.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class SplitMix64
{
public:
    explicit SplitMix64(quint64 seed) : m_state(seed) {}
    quint64 next();
    // Uniform in [0, n); 0 when n <= 0.
    int below(int n);
    // Uniform in [lo, hi].
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Uniform in [0, 1).
    double unit();
    bool chance(double p) { return unit() < p; }
    template<typename T> const T &pick(const QVector<T> &v) { return v.at(below(int(v.size()))); }

private:
    quint64 m_state;
};

struct GenParams
{
    quint64 seed = 1;
    int routes = 20;
    int activities = 1000;          // over all routes
    int services = 10000;           // over all routes
    int trafficPerActivity = 8;     // traffic services of each activity
    int consists = 3000;
    int stockFolders = 1500;
    int saves = 20000;
    double missing = 0.05;          // fraction of references left dangling
    QString out;
};

struct GenStats
{
    int routes = 0, paths = 0, services = 0, trafficFiles = 0, activities = 0;
    int consists = 0, stockFolders = 0, emptyStockFolders = 0, engFiles = 0, wagFiles = 0;
    int saves = 0, brokenSaves = 0, exploreSaves = 0, otherSaveFiles = 0;
    int missingRefs = 0;            // dangling references written on purpose
    qint64 files = 0, bytes = 0;
};

class InstallationGenerator
{
public:
    explicit InstallationGenerator(const GenParams &params);

    // Writes the installation into params.out, which must be empty or absent.
    // Returns false with *error set when a folder or file cannot be written.
    bool run(QString *error);
    const GenStats &stats() const { return m_stats; }

private:
    struct Stock { QString folder, file; bool engine = false; };
    struct Route
    {
        QString folder, id;
        bool miles = false;
        QStringList stations;
        QVector<int> platforms;     // TrItemIds of the first item of each platform pair
        QVector<int> sidings;
        QStringList paths, services, activities;
    };

    void makeSharedSounds();
    void makeStock();
    void makeConsists();
    void makeRoute(int index, int serviceCount, int activityCount);
    void makeRouteFiles(Route &route);
    void makePaths(Route &route, int count);
    void makeServices(Route &route, int count);
    void makeActivities(Route &route, int count);
    void makeActivity(Route &route, const QString &name);
    void makeSaves();

    QString stockRef(bool engine);
    QString consistRef();
    QString missingName(const QString &prefix);

    void write(const QString &relPath, const QByteArray &data);

    GenParams m_p;
    SplitMix64 m_rng;
    GenStats m_stats;
    QString m_error;
    QSet<QString> m_dirs;

    QVector<Stock> m_engines, m_wagons;
    QStringList m_sharedSounds;
    QStringList m_consists;
    QVector<Route> m_routes;
    int m_activityCounter = 0;
    int m_missingCounter = 0;
};
