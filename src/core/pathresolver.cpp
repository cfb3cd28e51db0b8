#include "core/pathresolver.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>

namespace {

// A listing is trusted only when the folder was last changed at least this long
// before the listing was taken: a change within the same timestamp tick (coarse
// on some file systems, two seconds on FAT) would leave the time unchanged.
constexpr qint64 RacyMarginMs = 3000;

struct Listing
{
    QDateTime modified;
    // Lower-case name -> on-disk names with that folding, sorted, exact-first
    // lookups happen before the cache is consulted.
    QHash<QString, QStringList> byFolded;
};

class ListingCache
{
public:
    // The on-disk name in `dir` that equals `name` ignoring case, or empty.
    QString match(const QString &dir, const QString &name)
    {
        const QFileInfo dirInfo(dir);
        const QDateTime modified = dirInfo.lastModified();
        const QString folded = name.toCaseFolded();

        QMutexLocker lock(&m_mutex);
        auto it = m_cache.find(dir);
        if (it != m_cache.end() && it->modified == modified && modified.isValid())
            return it->byFolded.value(folded).value(0);
        if (it != m_cache.end())
            m_cache.erase(it);

        Listing listing;
        listing.modified = modified;
        const QStringList names = QDir(dir).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &n : names)
            listing.byFolded[n.toCaseFolded()].append(n);
        for (QStringList &same : listing.byFolded)
            std::sort(same.begin(), same.end());
        const QString found = listing.byFolded.value(folded).value(0);

        const qint64 age = modified.isValid()
                               ? modified.msecsTo(QDateTime::currentDateTimeUtc())
                               : -1;
        if (age >= RacyMarginMs)
            m_cache.insert(dir, std::move(listing));
        return found;
    }

    void invalidate(const QString &dir)
    {
        QMutexLocker lock(&m_mutex);
        if (dir.isEmpty())
            m_cache.clear();
        else
            m_cache.remove(dir);
    }

private:
    QMutex m_mutex;
    QHash<QString, Listing> m_cache;
};

ListingCache &cache()
{
    static ListingCache c;
    return c;
}

bool existsExactly(const QString &path)
{
    return QFileInfo::exists(path);
}

// Splits a cleaned path into its root ("/", "C:/", "//server/share/" or empty
// for a relative path) and its components.
void splitPath(const QString &cleaned, QString *root, QStringList *parts)
{
    QString rest = cleaned;
    root->clear();
    if (rest.startsWith(QLatin1String("//"))) {
        // UNC: //server/share is the root.
        const qsizetype server = rest.indexOf(u'/', 2);
        const qsizetype share = server < 0 ? -1 : rest.indexOf(u'/', server + 1);
        *root = share < 0 ? rest + u'/' : rest.left(share + 1);
        rest = share < 0 ? QString() : rest.mid(share + 1);
    } else if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter()) {
        *root = rest.left(2);
        rest = rest.mid(2);
        if (rest.startsWith(u'/')) {
            *root += u'/';
            rest = rest.mid(1);
        }
    } else if (rest.startsWith(u'/')) {
        *root = QStringLiteral("/");
        rest = rest.mid(1);
    }
    *parts = rest.split(u'/', Qt::SkipEmptyParts);
}

QString joinComponent(const QString &base, const QString &name)
{
    if (base.isEmpty())
        return name;
    if (base.endsWith(u'/'))
        return base + name;
    return base + u'/' + name;
}

// The folder to list for `base` (a relative base of "" is the current folder).
QString listingDir(const QString &base)
{
    return base.isEmpty() ? QStringLiteral(".") : base;
}

// Resolves as many leading components as exist. Returns the number resolved and
// sets *resolved to the on-disk spelling of that prefix.
qsizetype resolvePrefix(const QString &root, const QStringList &parts, QString *resolved)
{
    QString current = root;
    qsizetype i = 0;
    // Most lookups differ from the disk only in their last component: start
    // below the deepest folder that exists as written (exact matches win
    // anyway, so the result is the same as walking down from the root).
    if (!parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."))) {
        for (qsizetype k = parts.size() - 1; k > 0; --k) {
            const QString prefix = root + parts.mid(0, k).join(u'/');
            if (existsExactly(prefix)) {
                current = prefix;
                i = k;
                break;
            }
        }
    }
    for (; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString exact = joinComponent(current, part);
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            if (!existsExactly(exact))
                break;
            current = exact;
            continue;
        }
        if (existsExactly(exact)) {
            current = exact;
            continue;
        }
        const QString dir = listingDir(current);
        if (!current.isEmpty() && !QFileInfo(dir).isDir())
            break;
        const QString name = cache().match(dir, part);
        if (name.isEmpty())
            break;
        current = joinComponent(current, name);
    }
    *resolved = current;
    return i;
}

QString cleaned(const QString &path)
{
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (p == QLatin1String("."))
        return QString(); // the current folder itself is written as ""
    return p;
}

} // namespace

QString resolvePath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString clean = cleaned(path);
    if (clean.isEmpty())
        return QStringLiteral(".");
    if (existsExactly(clean))
        return clean;
    QString root;
    QStringList parts;
    splitPath(clean, &root, &parts);
    if (!root.isEmpty() && !existsExactly(root))
        return QString();
    QString resolved;
    if (resolvePrefix(root, parts, &resolved) != parts.size())
        return QString();
    return resolved;
}

bool fileExists(const QString &path)
{
    const QString p = resolvePath(path);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool dirExists(const QString &path)
{
    const QString p = resolvePath(path);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

QString pathForWriting(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString clean = cleaned(path);
    if (clean.isEmpty())
        return QStringLiteral(".");
    if (existsExactly(clean))
        return clean;
    QString root;
    QStringList parts;
    splitPath(clean, &root, &parts);
    QString result;
    const qsizetype done = resolvePrefix(root, parts, &result);
    for (qsizetype i = done; i < parts.size(); ++i)
        result = joinComponent(result, parts.at(i));
    return result;
}

QString makePath(const QString &dir)
{
    const QString target = pathForWriting(dir);
    if (target.isEmpty())
        return QString();
    const QFileInfo info(target);
    if (info.isDir())
        return target;
    if (info.exists())
        return QString(); // a file stands where the folder should be
    if (!QDir().mkpath(target))
        return QString();
    // Every folder along the way may have changed.
    QString root;
    QStringList parts;
    splitPath(target, &root, &parts);
    QString current = root;
    for (const QString &part : parts) {
        invalidatePathCache(listingDir(current));
        current = joinComponent(current, part);
    }
    return target;
}

void invalidatePathCache(const QString &dir)
{
    if (dir.isEmpty()) {
        cache().invalidate(QString());
        return;
    }
    const QString clean = cleaned(dir);
    cache().invalidate(clean.isEmpty() ? QStringLiteral(".") : clean);
    // The folder may be known under its resolved spelling as well.
    const QString resolved = resolvePath(dir);
    if (!resolved.isEmpty() && resolved != clean)
        cache().invalidate(resolved);
}

QString fromMstsPath(const QString &mstsPath)
{
    QString p = mstsPath;
    p.replace(u'\\', u'/');
    return p;
}

QString toMstsPath(const QString &nativePath)
{
    QString p = nativePath;
    p.replace(u'/', u'\\');
    return p;
}

QString joinMstsPath(const QString &base, const QString &relative)
{
    QString rel = fromMstsPath(relative);
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (base.isEmpty())
        return rel;
    if (rel.isEmpty())
        return base;
    if (base.endsWith(u'/'))
        return base + rel;
    return base + u'/' + rel;
}
