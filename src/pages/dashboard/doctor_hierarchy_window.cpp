/*
 * Lays out a dialog with the doctors tree on the left and a details card on the right, and starts
 * reading the doctors as soon as it is built. The loader's result goes into the model, which the
 * tree view shows. Selecting a row copies its node into the card's labels and emits
 * doctorSelected. The card's buttons, the context menu and a double click on a doctor lead to the
 * same two handlers, which for now show a message.
 */
#include "pages/dashboard/doctor_hierarchy_window.h"

#include "core/whole_rupees.h"
#include "operations/dashboard/dashboard_service.h"
#include "pages/dashboard/doctor_hierarchy_delegate.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/style/area_sheets.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A label that acts on the press of any mouse button.
class PressLabel : public QLabel {
public:
    explicit PressLabel(std::function<void()> on_press) : on_press_(std::move(on_press)) {}

protected:
    // The base handler is not called, so the press ends here and does not travel on to the parent
    // widget.
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // An empty std::function would throw when called, so a label without an action just
        // swallows the press.
        if (on_press_) on_press_();
    }

private:
    std::function<void()> on_press_;
};

QFont segoe(int points, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Segoe UI"), points);
    font.setWeight(weight);
    return font;
}

// The icon is drawn once in the given colour and does not follow a later theme change. The label
// starts without a parent; the layout it is added to supplies one.
QLabel* icon_label(const QString& name, const QString& colour, int size)
{
    auto* label = new QLabel();
    label->setPixmap(load_svg_icon(name, colour, size).pixmap(size, size));
    return label;
}

using Labels = DoctorHierarchyWindow::DetailLabels;

// Ties a caption and an icon to the label that shows the value. The pointer to member lets one
// loop create all the labels and store each in its own field of details_info.
struct DetailField {
    const char* caption;
    const char* icon;
    QLabel* Labels::*value;
};

// The order sets the place in the card: two fields to a row, read from left to right.
constexpr DetailField kFields[] = {
    {"Specialty", "stethoscope", &Labels::specialty}, {"Qualification", "certificate", &Labels::qualification},
    {"Patients", "users", &Labels::patients},         {"Revenue", "receipts", &Labels::revenue},
    {"Status", "circle-check", &Labels::status},      {"Contact", "phone", &Labels::contact},
};

}  // namespace

DoctorHierarchyWindow::DoctorHierarchyWindow(DashboardService& dashboard, QWidget* parent)
    : QDialog(parent), _dashboard(dashboard), _loader(this)
{
    setWindowTitle(QStringLiteral("Doctors Hierarchy"));
    setMinimumSize(900, 600);
    setObjectName(QStringLiteral("DoctorHierarchyWindow"));
    setStyleSheet(doctor_hierarchy_sheet(ThemeManager::current()));
    setup_ui();
}

DoctorHierarchyWindow::~DoctorHierarchyWindow() = default;

void DoctorHierarchyWindow::setup_ui()
{
    const Theme& theme = current_theme;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(16);

    auto* header = new QHBoxLayout();
    header->addWidget(icon_label(QStringLiteral("users"), theme.primary, 24));
    auto* title = new QLabel(QStringLiteral("Doctors Hierarchy"));
    title->setFont(segoe(18, QFont::Bold));
    title->setProperty("look", QStringLiteral("hierarchy_text"));
    header->addWidget(title);
    header->addStretch();
    // Typing here filters nothing yet: every group and doctor stays shown.
    search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 Search doctors..."));
    search_input->setFixedWidth(250);
    header->addWidget(search_input);
    refresh_control = new PressLabel([this] { _refresh_data(); });
    refresh_control->setPixmap(load_svg_icon(QStringLiteral("refresh"), theme.text_secondary, 20).pixmap(20, 20));
    refresh_control->setObjectName(QStringLiteral("HierarchyRefresh"));
    header->addWidget(refresh_control);
    outer->addLayout(header);

    auto* splitter = new QSplitter(Qt::Horizontal);
    auto* tree_side = new QWidget();
    auto* tree_layout = new QVBoxLayout(tree_side);
    tree_layout->setContentsMargins(0, 0, 0, 0);
    tree_layout->setSpacing(8);
    tree_view = new QTreeView();
    model = new DoctorHierarchyModel(this);
    // The model has to be set before selectionModel() is used below: setModel gives the view a new
    // selection model, and a connection to an earlier one would hear nothing.
    tree_view->setModel(model);
    // The view does not take ownership of a delegate, so the view is made its parent to have it
    // deleted along.
    tree_view->setItemDelegate(new DoctorHierarchyDelegate(tree_view));
    tree_view->setAnimated(true);
    // A double click on a group folds or unfolds it here, while _on_double_click acts on doctors
    // alone.
    tree_view->setExpandsOnDoubleClick(true);
    tree_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_view->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_view->setAlternatingRowColors(true);
    tree_view->setIndentation(25);
    // The view takes one row's height for all of them, which spares measuring each; rows must
    // therefore stay equally tall.
    tree_view->setUniformRowHeights(true);
    tree_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Columns 1 to 4 are as wide as their contents, and the name column takes the width that is
    // left.
    for (int column = 1; column < 5; ++column)
        tree_view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    tree_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_view, &QTreeView::customContextMenuRequested, this, &DoctorHierarchyWindow::_show_context_menu);
    connect(tree_view, &QTreeView::doubleClicked, this, &DoctorHierarchyWindow::_on_double_click);
    connect(tree_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DoctorHierarchyWindow::_on_selection_changed);
    tree_layout->addWidget(tree_view);

    auto* details_side = new QWidget();
    auto* details_layout = new QVBoxLayout(details_side);
    details_layout->setContentsMargins(0, 0, 0, 0);
    details_layout->setSpacing(12);
    details_layout->addWidget(build_details_card());

    splitter->addWidget(tree_side);
    splitter->addWidget(details_side);
    // These are the starting widths; the stretch factors 2 and 1 then share out the change when
    // the window is resized.
    splitter->setSizes({550, 350});
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);

    // Comes last because the callbacks of the read use the model and the tree view made above.
    _refresh_data();
}

// Creates the labels that _on_selection_changed writes to without a null check, so it must run
// before a row can be selected.
QWidget* DoctorHierarchyWindow::build_details_card()
{
    const Theme& theme = current_theme;
    details_card = new ModernCard();
    auto* layout = new QVBoxLayout(details_card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    auto* head = new QHBoxLayout();
    head->addWidget(icon_label(QStringLiteral("user-doctor"), theme.success, 28));
    details_name = new QLabel(QStringLiteral("Select a doctor"));
    details_name->setFont(segoe(16, QFont::Bold));
    details_name->setProperty("look", QStringLiteral("hierarchy_text"));
    head->addWidget(details_name);
    head->addStretch();
    layout->addLayout(head);

    auto* grid = new QGridLayout();
    grid->setSpacing(16);
    int index = 0;
    for (const DetailField& field : kFields) {
        const int row = index / 2;
        // Each field takes three columns: caption, icon and value. Revenue, at index 3, lands in
        // row 1 with its caption in column 3, its icon in 4 and its value in 5.
        const int first_column = (index % 2) * 3;
        auto* caption = new QLabel(QLatin1String(field.caption));
        caption->setFont(segoe(10, QFont::DemiBold));
        caption->setProperty("look", QStringLiteral("hierarchy_caption"));
        auto* value = new QLabel(QStringLiteral("-"));
        value->setFont(segoe(11));
        value->setProperty("look", QStringLiteral("hierarchy_text"));
        grid->addWidget(caption, row, first_column);
        grid->addWidget(icon_label(QLatin1String(field.icon), theme.primary, 16), row, first_column + 1);
        grid->addWidget(value, row, first_column + 2);
        // Stores the label in the member the table entry points to; for the "Patients" entry this
        // is details_info.patients.
        details_info.*field.value = value;
        ++index;
    }
    layout->addLayout(grid);
    layout->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    view_profile_btn =
        _create_action_button(QStringLiteral("View Profile"), "hierarchy_action", [this] { _view_profile(); });
    reports_btn = _create_action_button(QStringLiteral("Reports"), "hierarchy_action_done", [this] { _view_reports(); });
    buttons->addWidget(view_profile_btn);
    buttons->addWidget(reports_btn);
    buttons->addStretch();
    layout->addLayout(buttons);
    return details_card;
}

// The button is a PressLabel and no QPushButton, so it acts on the press, not the release, and
// takes no part in keyboard focus or the default button of the dialog. The look property is there
// for the style sheet to pick its appearance.
QLabel* DoctorHierarchyWindow::_create_action_button(const QString& text, const char* look,
                                                     std::function<void()> on_press)
{
    auto* button = new PressLabel(std::move(on_press));
    button->setText(text);
    button->setAlignment(Qt::AlignCenter);
    button->setFont(segoe(11, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", QLatin1String(look));
    return button;
}

// Runs once while the window is built and again at each press of the refresh icon. On failure the
// model is not touched, so the tree keeps the doctors it had.
void DoctorHierarchyWindow::_refresh_data()
{
    _loader.load(
        _dashboard.hierarchy_read(),
        [this](const QVariant& result) {
            model->refresh(result.value<QList<HierarchyDoctor>>());
            // The model's reset makes the view forget which groups were open, so they are all
            // opened again after every load.
            tree_view->expandAll();
        },
        [this](const QString& message) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load the doctors:\n") + message);
        });
}

// Only the newly selected cells are looked at; when a selection is merely cleared the list is
// empty and the card keeps its last values.
void DoctorHierarchyWindow::_on_selection_changed(const QItemSelection& selected, const QItemSelection&)
{
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty() || !indexes.first().isValid()) return;
    // With whole rows selected, the cells of a row share one item, so the first is enough. The
    // reference points into the tree and ends with the next refresh of the model.
    const HierarchyNode& node = model->item_of(indexes.first())->node;
    // The root and the groups have no doctor's fields.
    const QString none = QStringLiteral("-");
    details_name->setText(node.name);
    details_info.specialty->setText(node.specialty);
    details_info.qualification->setText(node.doctor ? node.doctor->qualification : none);
    details_info.patients->setText(QString::number(node.patients));
    details_info.revenue->setText(whole_rupees(node.revenue));
    // Taken from the doctor and not from node.status(), which answers "Active" for a group; the
    // card shows "-" there instead.
    details_info.status->setText(node.doctor ? node.doctor->status : none);
    details_info.contact->setText(node.doctor ? node.doctor->contact : none);
    emit doctorSelected(node);
}

void DoctorHierarchyWindow::_on_double_click(const QModelIndex& index)
{
    if (!index.isValid()) return;
    if (model->item_of(index)->node.kind == HierarchyNode::Kind::doctor) _view_profile();
}

// Builds the menu without running it, which is left to _show_context_menu. Null when no row lies
// under the position, given in the viewport's coordinates; otherwise the caller owns the menu.
std::unique_ptr<QMenu> DoctorHierarchyWindow::context_menu_at(const QPoint& pos)
{
    if (!tree_view->indexAt(pos).isValid()) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("👁 View Profile"), this, &DoctorHierarchyWindow::_view_profile);
    menu->addAction(QStringLiteral("📊 View Reports"), this, &DoctorHierarchyWindow::_view_reports);
    menu->addSeparator();
    menu->addAction(QStringLiteral("📂 Expand All"), tree_view, &QTreeView::expandAll);
    menu->addAction(QStringLiteral("📁 Collapse All"), tree_view, &QTreeView::collapseAll);
    return menu;
}

// exec blocks until the menu is closed, and the menu is destroyed right after. The position is
// mapped through the viewport, not the tree view, because the header would otherwise shift it.
void DoctorHierarchyWindow::_show_context_menu(const QPoint& pos)
{
    if (const std::unique_ptr<QMenu> menu = context_menu_at(pos)) menu->exec(tree_view->viewport()->mapToGlobal(pos));
}

// Shared by the button, the menu and the double click on a doctor. It does not look at the
// selection, so the button answers with no doctor chosen too.
void DoctorHierarchyWindow::_view_profile()
{
    show_info(this, QStringLiteral("Profile"), QStringLiteral("Doctor profile view coming soon!"), 0);
}

void DoctorHierarchyWindow::_view_reports()
{
    show_info(this, QStringLiteral("Reports"), QStringLiteral("Doctor reports view coming soon!"), 0);
}
