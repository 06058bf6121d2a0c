#pragma once

#include "pages/dashboard/doctor_hierarchy_model.h"
#include "ui/async_data_loader.h"

#include <QDialog>

#include <functional>
#include <memory>

class DashboardService;
class ModernCard;
class QItemSelection;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;

// The referring doctors grouped by clinic beside a card with the selected row's details. The
// doctors are read on the background loader when the window opens and at every press of the
// refresh control; a read that fails is reported in an error box. Profile and reports views are
// announced as coming.
class DoctorHierarchyWindow : public QDialog {
    Q_OBJECT

public:
    explicit DoctorHierarchyWindow(DashboardService& dashboard, QWidget* parent = nullptr);
    ~DoctorHierarchyWindow() override;

    void _refresh_data();
    // The right-click menu for the row at `pos` (in the tree's viewport); none below the rows.
    std::unique_ptr<QMenu> context_menu_at(const QPoint& pos);
    void _show_context_menu(const QPoint& pos);
    void _on_double_click(const QModelIndex& index);
    void _view_profile();
    void _view_reports();
    bool is_loading() const { return _loader.is_loading(); }

    QLineEdit* search_input;
    QLabel* refresh_control;
    QTreeView* tree_view;
    DoctorHierarchyModel* model;
    ModernCard* details_card;
    QLabel* details_name;
    QLabel* view_profile_btn;
    QLabel* reports_btn;
    // The selected row's fields on the details card.
    struct DetailLabels {
        QLabel* specialty = nullptr;
        QLabel* qualification = nullptr;
        QLabel* patients = nullptr;
        QLabel* revenue = nullptr;
        QLabel* status = nullptr;
        QLabel* contact = nullptr;
    };
    DetailLabels details_info;

signals:
    void doctorSelected(const HierarchyNode& node);

private:
    void setup_ui();
    QWidget* build_details_card();
    QLabel* _create_action_button(const QString& text, const char* look, std::function<void()> on_press);
    void _on_selection_changed(const QItemSelection& selected, const QItemSelection& deselected);

    DashboardService& _dashboard;
    AsyncDataLoader _loader;
};
