// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences as the preferences window lays them out: groups of rows,
// each row editing one setting of settingsTable() (or showing a folder), and
// the rules the window and velnor-cli share: what a row shows, what it
// stores, the sub-rows of the rolling-stock check, and the installations list
// rebuilt from the window's list when the window closes.
//
// A new setting is one row of settingsTable() and one row of prefRows().
// Captions are window texts: "TfrmPrefs.<name>.text" for groups, sub-groups
// and rows, "TfrmPrefs.<name>.itemN" for the lines of a list row.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <span>

class TAppConfigurator;
struct TSetting;

struct TPrefGroup
{
    QStringView name{};      // object name and window-text key
    QStringView expandKey{}; // its expanded state in "prefswindow"; empty: not kept
};

enum class TPrefKind : std::uint8_t {
    Check,         // bool
    Text,          // QString
    MultiLineText, // QString: the comma text of a list setting
    Spin,          // int within the setting's range
    List,          // int: position of one of the row's lines
    Folder,        // QString, read-only: a folder shown, never stored
    Installations, // the registered installations (TPreferences::installations)
};

enum class TPrefButton : std::uint8_t {
    None,
    Mask,         // the placeholder list (TfrmMask) of maskList
    BrowseFolder, // the folder chooser
    OpenFolder,   // the shell opens the row's folder
};

struct TPrefRow
{
    QStringView name{};   // object name and window-text key
    int group = 0;        // index in prefGroups()
    QStringView subGroup{}; // sub-group inside the group (its name), empty for none
    TPrefKind kind = TPrefKind::Check;
    QStringView section{}; // the setting edited (settingsTable()); empty for
    QStringView key{};     // folder and installation rows
    TPrefButton button = TPrefButton::None;
    int maskList = -1;    // Mask: 0 activity names, 1 rolling-stock names, 2 the link
    int lines = 0;        // List: number of lines
    int parentRow = -1;   // a sub-row: index of the check row that enables it
    bool trimmed = false; // Text: blanks around the value dropped
    bool link = false;    // Text: shown as a link

    // The setting of the row; nullptr for folder and installation rows.
    const TSetting *setting() const;
};

// Groups and rows in the order the window shows them.
std::span<const TPrefGroup> prefGroups();
std::span<const TPrefRow> prefRows();
// Index of a row by name; -1 when there is none.
int findPrefRow(QStringView name);

// The registered installations as the window's list leaves them.
struct TInstallations
{
    QStringList paths; // "var=<folder>" lines
    int current = -1;  // position of the selected folder in paths
    QString dir;       // the selected folder; empty when none is selected
};

// Rebuilds the installations list from the window's list: its non-empty
// lines in order, each folder once, then the typed folder when it is not
// empty and not yet there. The typed folder adds a line but is not selected;
// `current` is the position of the selected line's folder in the rebuilt
// list (equal lines folded), -1 when no line (or an empty one) is selected.
TInstallations rebuildInstallations(const QStringList &lines, int selected, const QString &typed);
void applyInstallations(TAppConfigurator &config, const TInstallations &installations);

// The values of every row, as the preferences window edits them.
class TPreferences
{
public:
    TPreferences();

    // Every row from `config`: the backup-name masks trimmed, the extension
    // list as its comma text, RarDir and the program folder without a
    // trailing delimiter, the installations' folders with the current one
    // selected; then the sub-row rule.
    void load(const TAppConfigurator &config);
    // Copies every row but the folder rows and the installations into
    // `config`: masks trimmed, the comma text parsed into the list, numbers
    // and list positions kept in their range.
    void store(TAppConfigurator &config) const;

    QVariant value(int row) const { return m_values.value(row); }
    // Takes a value as the row's editor would: numbers kept within range,
    // list positions within the row's lines. A check row going off takes its
    // sub-rows off with it; a sub-row cannot go on while its row is off.
    void setValue(int row, const QVariant &value);
    // Sub-rows are enabled only while their row is checked.
    bool enabled(int row) const;

    QStringList installations; // the folders of the list, in order
    int selectedInstallation = -1;

private:
    QList<QVariant> m_values;
};
