int korbalo_platform_qt_placeholder = 0;
