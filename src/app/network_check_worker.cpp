#include "app/network_check_worker.h"

_NetworkCheckWorker::_NetworkCheckWorker(NetworkProbeTargets targets) : targets_(std::move(targets)) {}

void _NetworkCheckWorker::run() { emit result(probe_network(targets_)); }
