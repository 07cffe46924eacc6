# further stand-ins: each helper adds its add_subdirectory line here
