int korbalo_ui_placeholder = 0;
