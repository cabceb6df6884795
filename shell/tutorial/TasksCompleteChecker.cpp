/*
 * Counts completions and runs the callback on each call that finds the count at or above the
 * target.
 */
#include "shell/tutorial/TasksCompleteChecker.h"

#include <climits>

TasksCompleteChecker::TasksCompleteChecker(int numberOfTasks, std::function<void()> onAllTasksCompleted)
    : _numberOfTasks(numberOfTasks), _onAllTasksCompleted(std::move(onAllTasksCompleted)) {}

void TasksCompleteChecker::OnTaskComplete() {
    // The count stops at INT_MAX, because signed overflow is undefined behaviour.
    if (_completedTaskCount < INT_MAX)
        ++_completedTaskCount;
    if (_completedTaskCount >= _numberOfTasks && _onAllTasksCompleted)
        _onAllTasksCompleted();
}
