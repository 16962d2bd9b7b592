var orvLibNo=1;
//@include orvcore.js
