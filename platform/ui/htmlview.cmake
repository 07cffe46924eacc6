# The browser view stand-in: a view, control sites, and a browser that
# records what it is told and shows a page's text.
target_sources(zorui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/htmlview.cpp ${CMAKE_CURRENT_LIST_DIR}/html_document.cpp)
target_link_libraries(zorui PUBLIC zorole)
# Opening addresses and starting programs without a shell.
target_sources(zorui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shell.cpp)
zor_add_test(zorui_htmlview_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/htmlview_document_test.cpp LIBS zorui)
