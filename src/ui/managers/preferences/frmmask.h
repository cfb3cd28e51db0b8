// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The placeholder list shown beside a name-mask or link field: the variables
// of one list (0 activity backup names, 1 rolling-stock backup names, 2 the
// online lookup link) with their descriptions. A double click hands the
// field's new text to whoever listens; Esc and losing the focus close it.
// A plain window: the preferences window places it and keeps the field.

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QTreeWidget;

class TfrmMask : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMask(QWidget *parent = nullptr);

    // 0, 1 or 2; other values show an empty list.
    void SetSource(int list);
    int source() const { return m_source; }
    // The text the double-click handler starts from (the field's text).
    void setFieldText(const QString &text) { m_fieldText = text; }

    // The (variable, description) pairs of a list in the active language.
    static QList<std::pair<QString, QString>> entries(int list);
    // The field's text after inserting `variable`: lists 0 and 1 append a
    // blank and the variable, list 2 the variable alone; leading blanks go.
    static QString withVariable(const QString &fieldText, const QString &variable, int list);

    QTreeWidget *lstVars = nullptr;

signals:
    void fieldTextChosen(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void fitToEntries();
    void retranslate();

    int m_source = 0;
    QString m_fieldText;
};
