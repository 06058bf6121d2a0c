#include "pages/page_design/preview_items/properties_popup.h"

#include "render/print_palette.h"
#include "ui/colour_chooser.h"
#include "ui/icons.h"
#include "ui/picture_choice.h"
#include "ui/style/designer_colours.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kDefaultSliderValue = 10;

int max_popup_height()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->availableGeometry().height() * 0.7) : 500;
}

QString swatch_style(const QString& colour)
{
    return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 4px;")
        .arg(colour, PROPERTY_SWATCH_BORDER);
}

QString popup_style(const Theme& t)
{
    const QString hover = t.name == QLatin1String("light") ? PROPERTY_HOVER_LIGHT : PROPERTY_HOVER_DARK;
    return QStringLiteral(
               "QDialog { background: %1; border: 1px solid %2; border-radius: 8px; }"
               "QLabel { color: %3; font-size: 12px; background: transparent; border: none; }"
               "QSpinBox, QLineEdit, QComboBox { border: 1px solid %2; border-radius: 4px; padding: 3px 6px;"
               " background: %4; color: %3; }"
               "QSpinBox:hover, QLineEdit:hover, QComboBox:hover { border-color: %5; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none;"
               " width: 24px; }"
               "QComboBox::down-arrow { image: url(%6); width: 14px; height: 14px; margin-right: 4px; }"
               "QCheckBox { color: %3; spacing: 6px; }"
               "QSlider::groove:horizontal { height: 4px; background: %2; border-radius: 2px; }"
               "QSlider::handle:horizontal { background: %5; width: 14px; height: 14px; margin: -5px 0;"
               " border-radius: 7px; }"
               "QPushButton#applyBtn { background: %5; color: white; border: none; border-radius: 6px;"
               " font-weight: bold; padding: 8px 20px; }"
               "QPushButton#applyBtn:hover { background: %8; }"
               "QPushButton#closeBtn { background: transparent; border: 1px solid %2; border-radius: 6px;"
               " padding: 8px 16px; color: %3; }"
               "QPushButton#closeBtn:hover { background: %7; }"
               "QScrollArea { background: transparent; border: none; }"
               "QLabel[look=\"property-rule\"] { background: %2; }"
               "QLabel[look=\"property-heading\"] { color: %9; margin-top: 4px; }"
               "QTextEdit { border: 1px solid %2; border-radius: 4px; padding: 4px; background: %4; color: %3; }"
               "QTextEdit:focus { border-color: %5; }"
               "QPushButton[look=\"property-browse\"] { background: %4; border: 1px solid %2; border-radius: 4px;"
               " padding: 4px; color: %3; }"
               "QPushButton[look=\"property-browse\"]:hover { border-color: %5; }")
        .arg(t.bg_surface, t.border, t.text_primary, t.input_bg, t.primary,
             get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary), hover, PROPERTY_APPLY_HOVER,
             t.text_secondary);
}

// A caption, the editor and whatever follows it, left-aligned in one row.
QWidget* label_row(const QString& caption, QWidget* editor, QWidget* trailing = nullptr)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    label->setMinimumWidth(80);
    layout->addWidget(label);
    layout->addWidget(editor);
    if (trailing) layout->addWidget(trailing);
    layout->addStretch();
    return row;
}

}  // namespace

PropertiesPopup::PropertiesPopup(const QString& title, const DesignSettings& settings, const QList<PopupField>& fields,
                                 QWidget* parent_widget, std::optional<QPoint> pos)
    : QDialog(parent_widget), _settings(settings)
{
    const int max_h = max_popup_height();
    setWindowTitle(title);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(320);
    setMaximumHeight(max_h);
    setStyleSheet(popup_style(current_theme));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    auto* header = new QLabel(QStringLiteral("⚙️  ") + title);
    QFont header_font(QStringLiteral("Segoe UI"), 12, QFont::Bold);
    header->setFont(header_font);
    layout->addWidget(header);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(max_h - 120);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(5);
    for (const PopupField& field : fields) add_field(column, field);
    scroll->setWidget(inner);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch();
    auto* close_btn = new QPushButton(QStringLiteral("Close"));
    close_btn->setObjectName(QStringLiteral("closeBtn"));
    auto* apply_btn = new QPushButton(QStringLiteral("✅ Apply"));
    apply_btn->setObjectName(QStringLiteral("applyBtn"));
    buttons->addWidget(close_btn);
    buttons->addWidget(apply_btn);
    layout->addLayout(buttons);
    connect(close_btn, &QPushButton::clicked, this, &QDialog::close);
    connect(apply_btn, &QPushButton::clicked, this, &PropertiesPopup::_on_apply);

    if (pos) place_near(*pos);
}

void PropertiesPopup::_on_apply()
{
    const DesignSettings result = _settings;
    emit applied(result);
    close();
}

void PropertiesPopup::add_field(QVBoxLayout* column, const PopupField& field)
{
    const QString key = field.key;
    const QVariant start = _settings.value(key);
    if (field.type == QLatin1String("separator")) {
        auto* line = new QLabel;
        line->setFixedHeight(1);
        line->setProperty("look", QStringLiteral("property-rule"));
        column->addWidget(line);
    } else if (field.type == QLatin1String("heading")) {
        auto* label = new QLabel(field.label);
        label->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::Bold));
        label->setProperty("look", QStringLiteral("property-heading"));
        column->addWidget(label);
    } else if (field.type == QLatin1String("spinbox")) {
        auto* spin = new QSpinBox;
        spin->setRange(field.min.value_or(0), field.max.value_or(500));
        const QString suffix = field.suffix.value_or(QStringLiteral("px"));
        if (!suffix.isEmpty()) spin->setSuffix(QLatin1Char(' ') + suffix);
        spin->setFixedWidth(90);
        spin->setValue(start.isValid() ? start.toInt() : 0);
        connect(spin, &QSpinBox::valueChanged, this, [this, key](int value) { _settings.insert(key, value); });
        column->addWidget(label_row(field.label, spin));
    } else if (field.type == QLatin1String("color")) {
        auto* button = new QPushButton;
        button->setFixedSize(80, 26);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(swatch_style(start.isValid() ? start.toString() : PRINT_PAPER));
        connect(button, &QPushButton::clicked, this, [this, key, button] {
            const QColor chosen =
                colour_chooser()(this, QColor(_settings.value(key, PRINT_PAPER).toString()), QString(), QString());
            if (!chosen.isValid()) return;
            _settings.insert(key, chosen.name());
            button->setStyleSheet(swatch_style(chosen.name()));
        });
        column->addWidget(label_row(field.label, button));
    } else if (field.type == QLatin1String("checkbox")) {
        auto* box = new QCheckBox(field.label);
        box->setChecked(start.toBool());
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { _settings.insert(key, on); });
        column->addWidget(box);
    } else if (field.type == QLatin1String("text")) {
        auto* line = new QLineEdit(start.toString());
        line->setFixedWidth(150);
        connect(line, &QLineEdit::textChanged, this, [this, key](const QString& text) { _settings.insert(key, text); });
        column->addWidget(label_row(field.label, line));
    } else if (field.type == QLatin1String("textarea")) {
        auto* row = new QWidget;
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(field.label));
        auto* edit = new QTextEdit(start.toString());
        edit->setFixedHeight(60);
        connect(edit, &QTextEdit::textChanged, this, [this, key, edit] { _settings.insert(key, edit->toPlainText()); });
        layout->addWidget(edit);
        column->addWidget(row);
    } else if (field.type == QLatin1String("slider")) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(field.min.value_or(1), field.max.value_or(100));
        slider->setFixedWidth(120);
        slider->setValue(start.isValid() ? start.toInt() : kDefaultSliderValue);
        auto* value_label = new QLabel(QStringLiteral("%1%").arg(slider->value()));
        value_label->setMinimumWidth(35);
        connect(slider, &QSlider::valueChanged, this, [this, key, value_label](int value) {
            _settings.insert(key, value);
            value_label->setText(QStringLiteral("%1%").arg(value));
        });
        column->addWidget(label_row(field.label, slider, value_label));
    } else if (field.type == QLatin1String("file")) {
        auto* browse = new QPushButton(QStringLiteral("Browse..."));
        browse->setFixedWidth(80);
        browse->setProperty("look", QStringLiteral("property-browse"));
        const QString start_path = start.toString();
        auto* name_label =
            new QLabel(start_path.isEmpty() ? QStringLiteral("No file") : QFileInfo(start_path).fileName());
        name_label->setMinimumWidth(120);
        connect(browse, &QPushButton::clicked, this, [this, key, name_label] {
            const std::optional<QString> picked = choose_picture(
                this, QStringLiteral("Select Image"), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.svg)"));
            if (!picked) return;
            const std::optional<QString> path = _file_keeper ? _file_keeper(this, key, *picked) : picked;
            if (!path) return;
            _settings.insert(key, *path);
            name_label->setText(QFileInfo(*path).fileName());
        });
        column->addWidget(label_row(field.label, browse, name_label));
    } else if (field.type == QLatin1String("combo")) {
        auto* combo = new QComboBox;
        combo->addItems(field.options);
        combo->setFixedWidth(120);
        const int at = field.options.indexOf(start.toString());
        if (at >= 0) combo->setCurrentIndex(at);
        connect(combo, &QComboBox::currentTextChanged, this,
                [this, key](const QString& text) { _settings.insert(key, text); });
        column->addWidget(label_row(field.label, combo));
    }
}

void PropertiesPopup::place_near(const QPoint& pos)
{
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        move(pos);
        return;
    }
    const QRect area = screen->availableGeometry();
    int x = std::min(pos.x(), area.right() - width() - 10);
    int y = std::min(pos.y(), area.bottom() - height() - 10);
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    move(x, y);
}
