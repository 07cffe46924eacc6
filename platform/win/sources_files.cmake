# file enumeration and screen metrics
