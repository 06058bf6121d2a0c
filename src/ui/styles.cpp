#include "ui/styles.h"

#include "ui/style_sheet_images.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

QPointer<QApplication> g_app_ref;
std::optional<QString> g_cached_theme_name;

class StyleSheetText {
public:
    void rule(const char* selector, std::initializer_list<std::pair<const char*, QString>> properties)
    {
        text_ += QLatin1String(selector) + QStringLiteral(" {\n");
        for (const auto& [name, value] : properties) {
            text_ +=
                QStringLiteral("    ") + QLatin1String(name) + QStringLiteral(": ") + value + QStringLiteral(";\n");
        }
        text_ += QStringLiteral("}\n");
    }
    QString text() const { return text_; }

private:
    QString text_;
};

// The recoloured icon as a style-sheet url() naming its file.
QString image_url(const char* name, const QString& color)
{
    return QStringLiteral("url(\"") + style_sheet_icon_file(QLatin1String(name), color) + QStringLiteral("\")");
}

int hex_pair(const QString& hex, int from)
{
    static const QRegularExpression hex_digits(QStringLiteral("^[0-9A-Fa-f]+$"));
    const QString pair = hex.mid(from, 2);
    if (!hex_digits.match(pair).hasMatch()) {
        throw std::invalid_argument(("not a hexadecimal colour: " + hex).toStdString());
    }
    return pair.toInt(nullptr, 16);
}

}  // namespace

QString build_global_style_sheet(const Theme& t)
{
    const ThemeColors d = theme_colors(t);
    const bool light = t.name == QLatin1String("light");
    auto by_theme = [light](const char* light_value, const char* dark_value) {
        return QString::fromLatin1(light ? light_value : dark_value);
    };
    StyleSheetText sheet;
    // Base. The font is the application's (apply_global_styles): a style-sheet font would
    // override every widget's own, and titles would shrink to body text.
    sheet.rule("QWidget", {
                              {"color", t.text_primary},
                              {"background-color", t.bg_surface},
                          });
    sheet.rule("QMainWindow", {{"background-color", t.bg_main}});
    // Labels
    // Labels: their weight comes from the class font (apply_global_styles).
    sheet.rule("QLabel", {
                             {"color", t.text_primary},
                             {"background", "transparent"},
                             {"border", "none"},
                         });
    // Line and text edits
    sheet.rule("QLineEdit, QTextEdit", {
                                           {"background-color", t.bg_surface},
                                           {"border", "1px solid " + d.input_border_dark},
                                           {"border-radius", "4px"},
                                           {"padding", "8px 12px"},
                                           {"color", t.text_primary},
                                           {"font-size", "14px"},
                                           {"selection-background-color", t.primary},
                                           {"selection-color", ON_ACCENT},
                                       });
    sheet.rule("QLineEdit:hover, QTextEdit:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    sheet.rule("QLineEdit:focus, QTextEdit:focus", {
                                                       {"border", "2px solid " + d.input_focus_border_dark},
                                                       {"background-color", t.bg_surface},
                                                       {"padding", "7px 11px"},
                                                   });
    sheet.rule("QLineEdit:disabled, QTextEdit:disabled", {
                                                             {"background-color", d.disabled_bg},
                                                             {"color", d.disabled_text},
                                                             {"border", "1px solid " + d.disabled_border},
                                                         });
    sheet.rule("QLineEdit[error=\"true\"]", {{"border", "2px solid " + d.error_border}, {"padding", "7px 11px"}});
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Older Qt does not know the property and warns for every line edit it styles; there the
    // placeholder keeps Qt's own shade of the text colour.
    sheet.rule("QLineEdit", {{"placeholder-text-color", t.text_secondary}});
#endif
    // Combo boxes
    sheet.rule("QComboBox", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + d.input_border_dark},
                                {"border-radius", "4px"},
                                {"padding", "8px 12px"},
                                {"padding-right", "28px"},
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                            });
    sheet.rule("QComboBox:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    sheet.rule("QComboBox:focus", {
                                      {"border", "2px solid " + d.input_focus_border_dark},
                                      {"padding", "7px 11px"},
                                      {"padding-right", "27px"},
                                  });
    sheet.rule("QComboBox:disabled", {
                                         {"background-color", d.disabled_bg},
                                         {"color", d.disabled_text},
                                         {"border", "1px solid " + d.disabled_border},
                                     });
    sheet.rule("QComboBox::drop-down", {
                                           {"subcontrol-origin", "padding"},
                                           {"subcontrol-position", "center right"},
                                           {"border", "none"},
                                           {"width", "28px"},
                                           {"padding-right", "4px"},
                                           {"background", "transparent"},
                                       });
    sheet.rule("QComboBox::down-arrow", {
                                            {"image", image_url("chevron-down", t.text_secondary)},
                                            {"width", "16px"},
                                            {"height", "16px"},
                                            {"margin-right", "4px"},
                                        });
    // Combo boxes that paint their own chevron would show two.
    sheet.rule("IconComboBox::down-arrow", {{"image", "none"}});
    sheet.rule("QComboBox QAbstractItemView",
               {
                   {"background-color", t.bg_surface},
                   {"border", "1px solid " + t.border},
                   {"border-radius", "4px"},
                   {"selection-background-color", by_theme("rgba(11, 94, 215, 0.12)", "rgba(59, 130, 246, 0.18)")},
                   {"selection-color", t.text_primary},
                   {"outline", "none"},
                   {"padding", "4px"},
               });
    sheet.rule("QComboBox QAbstractItemView::item", {
                                                        {"padding", "8px 12px"},
                                                        {"min-height", "28px"},
                                                        {"border-radius", "4px"},
                                                        {"color", t.text_primary},
                                                    });
    sheet.rule("QComboBox QAbstractItemView::item:hover",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.08)", "rgba(59, 130, 246, 0.12)")},
               });
    sheet.rule("QComboBox QAbstractItemView::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.12)", "rgba(59, 130, 246, 0.18)")},
                   {"color", t.text_primary},
               });
    // Date edits
    sheet.rule("QDateEdit", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + d.input_border_dark},
                                {"border-radius", "4px"},
                                {"padding", "8px 12px"},
                                {"padding-right", "28px"},
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                                // The size Qt works out leaves the calendar button no room, so
                                // the date's text gets a width of its own.
                                {"min-width", "110px"},
                                {"max-width", "200px"},
                            });
    sheet.rule("QDateEdit:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    sheet.rule("QDateEdit:focus", {
                                      {"border", "2px solid " + d.input_focus_border_dark},
                                      {"padding", "7px 11px"},
                                      {"padding-right", "27px"},
                                  });
    sheet.rule("QDateEdit::drop-down", {
                                           {"subcontrol-origin", "padding"},
                                           {"subcontrol-position", "center right"},
                                           {"border", "none"},
                                           {"width", "32px"},
                                           {"padding-right", "4px"},
                                           {"background", "transparent"},
                                       });
    sheet.rule("QDateEdit::down-arrow", {
                                            {"image", image_url("calendar", t.text_secondary)},
                                            {"width", "16px"},
                                            {"height", "16px"},
                                            {"margin-right", "8px"},
                                        });
    sheet.rule("QDateEdit::down-arrow:hover", {{"image", image_url("calendar", t.primary)}});
    // Calendar pop-up
    sheet.rule("QCalendarWidget QWidget", {
                                              {"alternate-background-color", t.bg_zebra},
                                              {"background-color", t.bg_surface},
                                          });
    sheet.rule("QCalendarWidget QToolButton", {
                                                  {"color", t.text_primary},
                                                  {"background-color", "transparent"},
                                                  {"border", "none"},
                                                  {"border-radius", "4px"},
                                                  {"font-weight", "600"},
                                                  {"padding", "4px"},
                                                  {"margin", "2px"},
                                              });
    sheet.rule("QCalendarWidget QToolButton::hover", {{"background-color", t.bg_hover}});
    sheet.rule("QCalendarWidget QMenu", {
                                            {"background-color", t.bg_surface},
                                            {"border", "1px solid " + t.border},
                                            {"color", t.text_primary},
                                        });
    sheet.rule("QCalendarWidget QSpinBox", {
                                               {"background-color", t.bg_surface},
                                               {"color", t.text_primary},
                                               {"border", "1px solid " + t.border},
                                               {"border-radius", "4px"},
                                               {"padding", "2px"},
                                               {"selection-background-color", t.primary},
                                           });
    sheet.rule("QCalendarWidget QAbstractItemView:enabled", {
                                                                {"color", t.text_primary},
                                                                {"background-color", t.bg_surface},
                                                                {"selection-background-color", t.primary},
                                                                {"selection-color", ON_ACCENT},
                                                                {"border-radius", "4px"},
                                                            });
    sheet.rule("QCalendarWidget QAbstractItemView:disabled", {{"color", d.disabled_text}});
    // Check boxes
    // An unticked box's outline reads at 3 : 1 on the light surface too.
    const QString indicator_border = "2px solid " + (light ? d.control_border : QStringLiteral("#94A3B8"));
    sheet.rule("QCheckBox", {
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                                {"spacing", "8px"},
                                {"background", "transparent"},
                            });
    sheet.rule("QCheckBox::indicator", {
                                           {"width", "20px"},
                                           {"height", "20px"},
                                           {"border", indicator_border},
                                           {"border-radius", "4px"},
                                           {"background-color", t.bg_surface},
                                       });
    sheet.rule("QCheckBox::indicator:hover", {{"border", "2px solid " + by_theme("#9AA7B8", "#CBD5E1")}});
    // A filled box without its tick reads as a coloured square, and once disabled as an empty one.
    sheet.rule("QCheckBox::indicator:checked", {
                                                   {"background-color", t.primary},
                                                   {"border", "2px solid " + t.primary},
                                                   {"image", image_url("check", ON_ACCENT)},
                                               });
    sheet.rule("QCheckBox::indicator:disabled", {
                                                    {"background-color", d.disabled_bg},
                                                    {"border", "1px solid " + d.disabled_border},
                                                });
    sheet.rule("QCheckBox::indicator:checked:disabled", {{"image", image_url("check", d.disabled_text)}});
    // Radio buttons
    sheet.rule("QRadioButton", {
                                   {"color", t.text_primary},
                                   {"font-size", "14px"},
                                   {"spacing", "8px"},
                                   {"background", "transparent"},
                               });
    sheet.rule("QRadioButton::indicator", {
                                              {"width", "20px"},
                                              {"height", "20px"},
                                              {"border", indicator_border},
                                              {"border-radius", "10px"},
                                              {"background-color", t.bg_surface},
                                          });
    sheet.rule("QRadioButton::indicator:hover", {{"border", "2px solid " + by_theme("#9AA7B8", "#CBD5E1")}});
    sheet.rule("QRadioButton::indicator:checked", {
                                                      {"background-color", t.primary},
                                                      {"border", "2px solid " + t.primary},
                                                  });
    sheet.rule("QRadioButton::indicator:disabled", {
                                                       {"background-color", d.disabled_bg},
                                                       {"border", "1px solid " + d.disabled_border},
                                                   });
    // Push buttons
    sheet.rule("QPushButton", {
                                  {"background-color", t.primary},
                                  {"color", ON_ACCENT},
                                  {"border", "none"},
                                  {"border-radius", "8px"},
                                  {"padding", "8px 16px"},
                                  {"font-weight", "600"},
                                  {"font-size", "14px"},
                              });
    sheet.rule("QPushButton:hover", {{"background-color", d.primary_hover}});
    sheet.rule("QPushButton:pressed", {{"background-color", d.primary_active}});
    sheet.rule("QPushButton:focus", {{"outline", "none"}, {"border", "none"}});
    sheet.rule("QPushButton:disabled", {
                                           {"background-color", d.disabled_bg},
                                           {"color", d.disabled_text},
                                           {"border", "1px solid " + d.disabled_border},
                                       });
    sheet.rule("QPushButton[class=\"text-button\"]", {
                                                         {"background-color", "transparent"},
                                                         {"border", "none"},
                                                         {"padding", "6px 12px"},
                                                         {"border-radius", "8px"},
                                                         {"color", t.text_primary},
                                                     });
    sheet.rule("QPushButton[class=\"text-button\"]:hover", {{"background-color", d.hover_tint}});
    // Scroll bars
    sheet.rule("QScrollBar:vertical", {
                                          {"border", "none"},
                                          {"background", "transparent"},
                                          {"width", "8px"},
                                          {"margin", "4px 2px"},
                                      });
    sheet.rule("QScrollBar::handle:vertical", {
                                                  {"background", d.scrollbar_handle},
                                                  {"min-height", "30px"},
                                                  {"border-radius", "4px"},
                                              });
    sheet.rule("QScrollBar::handle:vertical:hover", {{"background", d.scrollbar_handle_hover}});
    sheet.rule("QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical", {{"height", "0px"}});
    sheet.rule("QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical", {{"background", "none"}});
    sheet.rule("QScrollBar:horizontal", {
                                            {"border", "none"},
                                            {"background", "transparent"},
                                            {"height", "8px"},
                                            {"margin", "2px 4px"},
                                        });
    sheet.rule("QScrollBar::handle:horizontal", {
                                                    {"background", d.scrollbar_handle},
                                                    {"min-width", "30px"},
                                                    {"border-radius", "4px"},
                                                });
    sheet.rule("QScrollBar::handle:horizontal:hover", {{"background", d.scrollbar_handle_hover}});
    sheet.rule("QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal", {{"width", "0px"}});
    sheet.rule("QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal", {{"background", "none"}});
    // Tables and headers
    sheet.rule("ListTable, QTableWidget",
               {
                   {"background-color", t.bg_surface},
                   {"border-radius", "0px"},
                   {"border", "none"},
                   {"gridline-color", "transparent"},
                   {"outline", "none"},
                   {"alternate-background-color", t.bg_zebra},
                   {"selection-background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
                   {"selection-color", t.text_primary},
               });
    // No text colour for items: a cell's own (muted) colour must show.
    sheet.rule("ListTable::item, QTableWidget::item", {
                                         {"padding", "12px 16px"},
                                         {"border", "none"},
                                         {"border-bottom", "1px solid " + t.border},
                                         {"font-size", "14px"},
                                     });
    sheet.rule("ListTable::item:hover, QTableWidget::item:hover", {{"background-color", t.bg_hover}});
    sheet.rule("ListTable::item:selected, QTableWidget::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
                   {"color", t.text_primary},
                   {"border-left", "3px solid " + t.primary},
               });
    sheet.rule("QHeaderView", {{"background-color", t.bg_surface}, {"border", "none"}});
    sheet.rule("QHeaderView::section", {
                                           {"background-color", t.table_header_bg},
                                           {"color", t.table_header_text},
                                           {"padding", "12px 16px"},
                                           {"border", "none"},
                                           {"border-bottom", "3px solid " + t.primary},
                                           {"font-weight", "bold"},
                                           {"font-size", "14px"},
                                       });
    sheet.rule("QHeaderView::section:first", {{"border-top-left-radius", "0px"}});
    sheet.rule("QHeaderView::section:last", {{"border-top-right-radius", "0px"}});
    sheet.rule("QTableCornerButton::section", {
                                                  {"background-color", t.bg_main},
                                                  {"border", "none"},
                                                  {"border-top-left-radius", "0px"},
                                              });
    // Dialogs
    sheet.rule("QDialog", {{"background-color", t.bg_surface}, {"border-radius", "8px"}});
    sheet.rule("QDialog QLabel", {
                                     {"color", t.text_primary},
                                     {"background", "transparent"},
                                     {"border", "none"},
                                 });
    sheet.rule("QDialog QLineEdit", {
                                        {"padding", "8px 12px"},
                                        {"border", "1px solid " + t.border},
                                        {"border-radius", "4px"},
                                        {"background", t.input_bg},
                                    });
    // Frames
    sheet.rule("QFrame", {{"border", "none"}});
    // Tool tips
    sheet.rule("QToolTip", {
                               {"background-color", t.primary},
                               {"color", ON_ACCENT},
                               {"border", "1px solid " + t.primary},
                               {"padding", "4px 8px"},
                               {"font-size", "12px"},
                               {"font-weight", "500"},
                           });
    // Spin boxes
    sheet.rule("QSpinBox, QDoubleSpinBox", {
                                               {"background-color", t.bg_surface},
                                               {"border", "1px solid " + d.input_border_dark},
                                               {"border-radius", "4px"},
                                               {"padding", "6px 8px"},
                                               {"padding-right", "24px"},
                                               {"color", t.text_primary},
                                               {"font-size", "14px"},
                                           });
    sheet.rule("QSpinBox:hover, QDoubleSpinBox:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    sheet.rule("QSpinBox:focus, QDoubleSpinBox:focus", {
                                                           {"border", "2px solid " + d.input_focus_border_dark},
                                                           {"padding", "5px 7px"},
                                                           {"padding-right", "23px"},
                                                       });
    sheet.rule("QSpinBox::up-button, QDoubleSpinBox::up-button", {
                                                                     {"subcontrol-origin", "border"},
                                                                     {"subcontrol-position", "top right"},
                                                                     {"width", "22px"},
                                                                     {"border", "none"},
                                                                     {"border-left", "1px solid " + t.border},
                                                                     {"border-top-right-radius", "4px"},
                                                                     {"background", "transparent"},
                                                                 });
    sheet.rule("QSpinBox::up-button:hover, QDoubleSpinBox::up-button:hover", {
                                                                                 {"background", d.selected_bg},
                                                                             });
    sheet.rule("QSpinBox::up-button:pressed, QDoubleSpinBox::up-button:pressed",
               {
                   {"background", by_theme("#D0D7E5", "#334155")},
               });
    sheet.rule("QSpinBox::down-button, QDoubleSpinBox::down-button", {
                                                                         {"subcontrol-origin", "border"},
                                                                         {"subcontrol-position", "bottom right"},
                                                                         {"width", "22px"},
                                                                         {"border", "none"},
                                                                         {"border-left", "1px solid " + t.border},
                                                                         {"border-bottom-right-radius", "4px"},
                                                                         {"background", "transparent"},
                                                                     });
    sheet.rule("QSpinBox::down-button:hover, QDoubleSpinBox::down-button:hover", {
                                                                                     {"background", d.selected_bg},
                                                                                 });
    sheet.rule("QSpinBox::down-button:pressed, QDoubleSpinBox::down-button:pressed",
               {
                   {"background", by_theme("#D0D7E5", "#334155")},
               });
    // Style sheets draw no triangle out of borders (the arrows came out as dashes): icons instead.
    sheet.rule("QSpinBox::up-arrow, QDoubleSpinBox::up-arrow", {
                                                                   {"image", image_url("caret-up", t.text_secondary)},
                                                                   {"width", "12px"},
                                                                   {"height", "12px"},
                                                               });
    sheet.rule("QSpinBox::up-arrow:hover, QDoubleSpinBox::up-arrow:hover",
               {{"image", image_url("caret-up", t.text_primary)}});
    sheet.rule("QSpinBox::up-arrow:disabled, QDoubleSpinBox::up-arrow:disabled",
               {{"image", image_url("caret-up", d.disabled_text)}});
    sheet.rule("QSpinBox::down-arrow, QDoubleSpinBox::down-arrow",
               {
                   {"image", image_url("caret-down", t.text_secondary)},
                   {"width", "12px"},
                   {"height", "12px"},
               });
    sheet.rule("QSpinBox::down-arrow:hover, QDoubleSpinBox::down-arrow:hover",
               {{"image", image_url("caret-down", t.text_primary)}});
    sheet.rule("QSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:disabled",
               {{"image", image_url("caret-down", d.disabled_text)}});
    // Group boxes
    sheet.rule("QGroupBox", {
                                {"background", "transparent"},
                                {"border", "1px solid " + t.border},
                                {"border-radius", "8px"},
                                {"margin-top", "16px"},
                                {"padding-top", "24px"},
                                {"font-weight", "600"},
                            });
    sheet.rule("QGroupBox::title", {
                                       {"subcontrol-origin", "margin"},
                                       {"left", "12px"},
                                       {"padding", "0 6px"},
                                       {"color", t.text_primary},
                                   });
    // Scroll areas
    sheet.rule("QScrollArea", {{"background-color", t.bg_main}, {"border", "none"}});
    // Context menus
    sheet.rule("QMenu", {
                            {"background-color", t.bg_surface},
                            {"border", "1px solid " + t.border},
                            {"border-radius", "8px"},
                            {"padding", "4px"},
                        });
    sheet.rule("QMenu::item", {{"padding", "8px 16px"}, {"color", t.text_primary}, {"border-radius", "4px"}});
    sheet.rule("QMenu::item:hover",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.08)", "rgba(59, 130, 246, 0.12)")},
               });
    sheet.rule("QMenu::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.12)", "rgba(59, 130, 246, 0.18)")},
               });
    sheet.rule("QMenu::separator", {{"height", "1px"}, {"background-color", t.border}, {"margin", "4px 8px"}});
    // Content area
    sheet.rule("#ContentWrapper", {{"background-color", t.bg_main}, {"border", "none"}});
    sheet.rule("#ContentArea", {{"background-color", t.bg_main}, {"border", "none"}, {"border-radius", "0px"}});
    // Form dialog panel
    sheet.rule("QFrame#FormDialogPanel", {
                                             {"background-color", "transparent"},
                                             {"border", "none"},
                                             {"border-radius", "0px"},
                                         });
    // Tree views
    sheet.rule("QTreeView", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + t.border},
                                {"border-radius", "8px"},
                                {"outline", "none"},
                                {"alternate-background-color", t.bg_zebra},
                            });
    sheet.rule("QTreeView::item", {{"padding", "8px 12px"}});
    sheet.rule("QTreeView::item:hover", {{"background-color", t.bg_hover}});
    sheet.rule("QTreeView::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
               });
    return sheet.text();
}

void apply_global_styles(QApplication* app)
{
    g_app_ref = app;
    const Theme& theme = ThemeManager::current();
    if (g_cached_theme_name == theme.name) return;
    // Remembered before building, so a failed build is not retried for the same theme.
    g_cached_theme_name = theme.name;
    QFont base_font = QApplication::font();
    base_font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("system-ui"), QStringLiteral("sans-serif")});
    base_font.setPixelSize(14);
    QApplication::setFont(base_font);
    QFont label_font = base_font;
    label_font.setWeight(QFont::Medium);
    QApplication::setFont(label_font, "QLabel");
    app->setStyleSheet(build_global_style_sheet(theme));
}

StyleSignal* style_signal()
{
    static auto* signal = new StyleSignal;
    return signal;
}

void reapply_global_styles()
{
    if (!g_app_ref) return;
    g_cached_theme_name.reset();
    apply_global_styles(g_app_ref);
    emit style_signal()->styles_reapplied();
}

QString _darken_color(const QString& hex_color, int percent)
{
    QString hex = hex_color;
    while (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    const double factor = (100 - percent) / 100.0;
    QString result = QStringLiteral("#");
    for (int from : {0, 2, 4}) {
        const int channel = std::max(0, static_cast<int>(hex_pair(hex, from) * factor));
        result += QString::number(channel, 16).rightJustified(2, QLatin1Char('0'));
    }
    return result;
}
