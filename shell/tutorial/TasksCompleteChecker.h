#pragma once

#include <functional>

// Counts finished tasks and runs the callback once all have finished, and again on every later call.
class TasksCompleteChecker {
public:
    TasksCompleteChecker(int numberOfTasks, std::function<void()> onAllTasksCompleted);

    void OnTaskComplete();

private:
    int _numberOfTasks = 0;
    int _completedTaskCount = 0;
    std::function<void()> _onAllTasksCompleted;
};
