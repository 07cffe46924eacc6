# sync objects, queues, windows, timers
