#pragma once

// Merges the account's cloud report and invoice templates into the local template tables.
class TemplateSync {
public:
    virtual ~TemplateSync() = default;
    // Starts the merge on a background thread and returns at once.
    virtual void sync_in_background() = 0;
};
