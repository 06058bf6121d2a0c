#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <optional>

class IconComboBox;
class IconDateEdit;
class QComboBox;
class QLabel;
class QPushButton;

// The date filter of the list pages' ribbon: "All Dates", "Specific Date" or "Date Range". It
// holds no rows; owners ask matches() for each row's date text when filterChanged() fires.
class DateFilterWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int MODE_ALL = 0;
    static constexpr int MODE_SPECIFIC = 1;
    static constexpr int MODE_RANGE = 2;
    static const QStringList FORMATS;

    explicit DateFilterWidget(QWidget* parent = nullptr);

    // Back to "All Dates"; the dates keep their values.
    void clear();
    // As a new filter starts: "All Dates", both dates today.
    void reset();
    bool matches(const QString& date_str) const;
    // "All Dates": every date text matches.
    bool lets_every_date_through() const;
    // The calendar date in a stored date text, fractional seconds ignored; nullopt when no
    // pattern of FORMATS reads it.
    static std::optional<QDate> _parse(const QVariant& raw);

    QWidget* combo_wrapper;
    IconComboBox* mode_combo;
    QLabel* filter_icon;
    IconDateEdit* from_date;
    QLabel* to_label;
    IconDateEdit* to_date;
    QPushButton* clear_btn;

signals:
    void filterChanged();

private:
    void _on_mode_changed(int idx);
    IconDateEdit* make_date_edit();
};
